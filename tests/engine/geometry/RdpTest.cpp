#include <gtest/gtest.h>

#include <vector>

#include "engine/geometry/Rdp.h"

namespace {

using eng::Vec2;
using eng::Vec3;

TEST(Rdp, SimplifiesAKnownPolyline) {
    const std::vector<Vec2> line{{0, 0}, {1, 0.5f}, {2, 0}, {3, 3}, {4, 0}};
    struct Case {
        float tolerance;
        std::vector<Vec2> expected;
    };
    const Case cases[] = {
        {1.0f, {{0, 0}, {2, 0}, {3, 3}, {4, 0}}},
        {0.4f, line},
        {0.5f, {{0, 0}, {2, 0}, {3, 3}, {4, 0}}},  // exactly at the tolerance is dropped
        {5.0f, {{0, 0}, {4, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tolerance);
        EXPECT_EQ(eng::Rdp::Simplify(line, c.tolerance), c.expected);
    }
}

TEST(Rdp, CollinearInputCollapsesToItsEnds) {
    const std::vector<Vec2> line{{0, 0}, {1, 1}, {1, 1}, {2.5f, 2.5f}, {4, 4}, {10, 10}};
    EXPECT_EQ(eng::Rdp::Simplify(line, 0.05f), (std::vector<Vec2>{{0, 0}, {10, 10}}));
    EXPECT_TRUE(eng::Rdp::Simplify(std::vector<Vec2>{}, 1.0f).empty());
    EXPECT_EQ(eng::Rdp::Simplify(std::vector<Vec2>{{2, 3}}, 1.0f), (std::vector<Vec2>{{2, 3}}));
}

TEST(Rdp, ClosedLoopKeepsItsCorners) {
    // First and last points coincide: distances are measured from that point.
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    EXPECT_EQ(eng::Rdp::Simplify(square, 0.1f), square);
}

TEST(Rdp, Vec3WorksInThePlaneAndKeepsDepth) {
    // The middle point is far away in z only: not a reason to keep it.
    const std::vector<Vec3> line{{0, 0, 1}, {1, 1.02f, 50}, {2, 2, 3}, {3, 0, 4}};
    EXPECT_EQ(eng::Rdp::Simplify(line, 0.1f), (std::vector<Vec3>{{0, 0, 1}, {2, 2, 3}, {3, 0, 4}}));
}

}  // namespace
