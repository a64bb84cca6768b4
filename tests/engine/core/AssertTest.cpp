// A broken invariant is logged with where it broke; debug and sanitizer builds stop there, release goes on.
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace {

int CheckedHalf(int even) {
    LASSODROP_ASSERT(even % 2 == 0, "halves are taken of even numbers");
    return even / 2;
}

TEST(Assert, ABrokenInvariantIsLoggedWithItsPlaceAndStopsWhereAssertionsStop) {
    eng::LogCapture log;
    EXPECT_EQ(CheckedHalf(4), 2);
    EXPECT_TRUE(log.Lines().empty());
    if (eng::AssertionsStop()) {
        EXPECT_DEATH(CheckedHalf(3), "AssertTest.cpp:[0-9]+: halves are taken of even numbers \\(even % 2 == 0\\)");
    } else {
        EXPECT_EQ(CheckedHalf(3), 1);
        EXPECT_EQ(log.CountContaining("broken invariant at "), 1);
        EXPECT_EQ(log.CountContaining("AssertTest.cpp:10: halves are taken of even numbers (even % 2 == 0)"), 1);
    }
}

}  // namespace
