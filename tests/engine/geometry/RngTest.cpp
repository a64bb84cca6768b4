/*
 * Checks that the random generator repeats its sequence for a given seed and that its draws keep
 * to their bounds. Ranges, circle points, shuffles and the global generator are covered. The seeds
 * are fixed, so even the tests that rely on many draws give the same result on every run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <set>

#include "engine/geometry/Rng.h"

namespace {

TEST(Rng, SequenceIsFixedForASeed) {
    // Reference PCG32 output for seed 42 (sequence 54).
    eng::Rng rng(42);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t e : expected) EXPECT_EQ(rng.NextU32(), e);

    eng::Rng a(5), b(5), c(6);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Two seeds may agree on a single draw, so one difference in a hundred is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Rng, IntRangesStayWithinTheirBounds) {
    // The first bound can be drawn and the second cannot, in either direction; equal bounds give
    // that one value.
    struct Case {
        int lo, hi;
        std::set<int> values;
    };
    const Case cases[] = {
        {3, 7, {3, 4, 5, 6}},
        {7, 3, {7, 6, 5, 4}},  // high to low
        {-2, 1, {-2, -1, 0}},
        {4, 4, {4}},
        {0, 1, {0}},
    };
    eng::Rng rng(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        std::set<int> seen;
        // With at most four possible values, 500 draws are plenty to see each of them, so the sets
        // can be compared exactly.
        for (int i = 0; i < 500; ++i) seen.insert(rng.Range(c.lo, c.hi));
        EXPECT_EQ(seen, c.values);
    }
    // The distance between these bounds is 2^32 - 1, too large for an int, so the range must be
    // computed in a wider or unsigned type.
    for (int i = 0; i < 100; ++i) {
        const int x = rng.Range(INT_MIN, INT_MAX);
        EXPECT_LT(x, INT_MAX);
    }
}

TEST(Rng, FloatDrawsStayWithinTheirBounds) {
    eng::Rng rng(2);
    // Started at the opposite ends, so that the draws themselves have to pull them apart.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = rng.Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = rng.Range(5.0f, -2.0f);  // high to low
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 5.0f);
        EXPECT_EQ(rng.Range(1.5f, 1.5f), 1.5f);
        const eng::Vec2 in = rng.InsideUnitCircle();
        ASSERT_LE(in.LengthSquared(), 1.0f);
        ASSERT_NEAR(rng.OnUnitCircle().Length(), 1.0f, 1e-6f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

TEST(Rng, ShuffleIsAReproduciblePermutation) {
    std::array<int, 20> a{}, b{};
    std::iota(a.begin(), a.end(), 0);
    b = a;
    eng::Rng r1(9), r2(9);
    r1.Shuffle(std::span<int>(a));
    r2.Shuffle(std::span<int>(b));
    EXPECT_EQ(a, b);
    std::array<int, 20> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    std::array<int, 20> identity{};
    std::iota(identity.begin(), identity.end(), 0);
    // A shuffle that did nothing would pass both checks above.
    EXPECT_NE(a, identity);

    // Fisher–Yates from the last index down draws Range(0, i + 1) in that order.
    std::array<int, 4> small{0, 1, 2, 3}, manual{0, 1, 2, 3};
    eng::Rng r3(11), r4(11);
    r3.Shuffle(std::span<int>(small));
    // The upper bound i + 1 lets an element stay in its place. Changing the direction or the
    // bounds would change the order that a seed gives.
    for (int i = 3; i >= 1; --i) std::swap(manual[static_cast<std::size_t>(i)], manual[static_cast<std::size_t>(r4.Range(0, i + 1))]);
    EXPECT_EQ(small, manual);
}

TEST(Rng, GlobalFollowsTheGlobalSeed) {
    eng::Rng::SetGlobalSeed(77);
    EXPECT_EQ(eng::Rng::GlobalSeed(), 77u);
    eng::Rng reference(77);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(eng::Rng::Global().NextU32(), reference.NextU32());
    // The global generator outlives this test; reseeding keeps later ones from starting in the
    // middle of this sequence.
    eng::Rng::SetGlobalSeed(0);
}

}  // namespace
