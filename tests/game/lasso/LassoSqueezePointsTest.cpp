/*
 * Pins down how many squeeze points a rope of a given element count gets and at which element each
 * one sits.
 */
#include <gtest/gtest.h>

#include "game/lasso/LassoSqueezePoints.h"

using game::LassoSqueezePoints;

TEST(LassoSqueezePoints, CountGrowsWithRopeLength) {
    // The rows sit on both sides of each step, such as 39 and 40, and 400 shows that the count
    // stays at 7.
    const struct {
        int elements, count;
    } rows[] = {{11, 2}, {39, 2}, {40, 3}, {64, 3}, {65, 4}, {94, 4}, {95, 5}, {119, 5}, {120, 6}, {149, 6}, {150, 7},
                {400, 7}};
    for (const auto& r : rows) EXPECT_EQ(LassoSqueezePoints::Count(r.elements), r.count) << r.elements;
}

TEST(LassoSqueezePoints, TwelvePointPathSqueezesAtSevenAndFourteen) {
    const int points = 12;
    const int elements = 2 * (points - 1);
    ASSERT_EQ(elements, 22);
    const int c = LassoSqueezePoints::Count(elements);
    ASSERT_EQ(c, 2);
    // The expected values equal number * elements / (count + 1), rounded down: 22 / 3 gives 7, 44
    // / 3 gives 14, and 40 / 3 gives 13.
    EXPECT_EQ(LassoSqueezePoints::Index(1, elements, c), 7);
    EXPECT_EQ(LassoSqueezePoints::Index(2, elements, c), 14);
    // An element removed by the first point shifts the second one.
    EXPECT_EQ(LassoSqueezePoints::Index(2, elements - 1, c), 14);
    EXPECT_EQ(LassoSqueezePoints::Index(2, 20, c), 13);
}
