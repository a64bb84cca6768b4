/*
 * Checks that polygons are cut into valid convex pieces. Builders make concave outlines, the
 * decomposer cuts them, and one shared check compares the pieces with the polygon by shape, area
 * and coverage. The piece counts are tested as upper bounds, so a different but equally good cut
 * still passes. Degenerate and self-crossing outlines have tests of their own, because the shared
 * check needs a simple polygon with some area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geometry/Polygon.h"
#include "engine/geometry/ConvexDecomposition.h"
#include "engine/geometry/Rng.h"

namespace {

using eng::Vec2;
using Pieces = std::vector<std::vector<Vec2>>;

constexpr float TwoPi = 6.28318530718f;

// Goes counter-clockwise from angle 0, switching between the two radii. Equal radii give a regular
// polygon: Star(20, 1, 1) has 40 corners on the unit circle.
std::vector<Vec2> Star(int arms, float outer, float inner) {
    std::vector<Vec2> v;
    for (int i = 0; i < 2 * arms; ++i) {
        const float a = TwoPi * static_cast<float>(i) / static_cast<float>(2 * arms);
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

// The closed outline a drawn lasso makes: path points with the midpoint of every segment between
// them, and the first point repeated at the end.
std::vector<Vec2> LassoRing(int n) {
    std::vector<Vec2> path;
    for (int k = 0; k < n; ++k) {
        const float a = TwoPi * static_cast<float>(k) / static_cast<float>(n);
        // The radius swings between 2.1 and 3.9 five times around, which gives the outline its
        // concave stretches.
        const float r = 3.0f + 0.9f * std::sin(5.0f * a);
        path.push_back({5.0f + r * std::cos(a), -2.0f + r * std::sin(a)});
    }
    std::vector<Vec2> q;
    // Stops before the last point, so the closing segment gets no midpoint. The ring has 2 * (n -
    // 1) + 2 = 2n points, 160 for n = 80.
    for (int k = 0; k + 1 < n; ++k) {
        q.push_back(path[static_cast<std::size_t>(k)]);
        q.push_back((path[static_cast<std::size_t>(k)] + path[static_cast<std::size_t>(k) + 1]) * 0.5f);
    }
    q.push_back(path.back());
    q.push_back(q.front());
    return q;
}

// Counter-clockwise, with teeth one wide and gaps one wide on a bar of height 1. Comb(5) is 9 wide
// and has 2 + 5 * 2 + 4 * 2 = 20 corners; the first tooth has no gap to its left, hence the test
// for t > 0.
std::vector<Vec2> Comb(int teeth) {
    std::vector<Vec2> v{{0, 0}, {static_cast<float>(2 * teeth - 1), 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        const float x = static_cast<float>(2 * t);
        v.push_back({x + 1, 4});
        v.push_back({x, 4});
        if (t > 0) {
            v.push_back({x, 1});
            v.push_back({x - 1, 1});
        }
    }
    return v;
}

// Pieces are convex, counter-clockwise, small enough, add up to the polygon's area and cover
// exactly the points the polygon covers.
void ExpectValidDecomposition(const std::vector<Vec2>& polygon, const Pieces& pieces) {
    ASSERT_FALSE(pieces.empty());
    float total = 0;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        // The limit expected of default options. A test that sets a lower one has to check that
        // itself.
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(eng::IsConvexPolygon(piece));
        const float area = eng::PolygonArea(piece);
        EXPECT_GT(area, 0.0f);
        total += area;
    }
    // The input may be clockwise and so have a negative area, while the pieces must come out
    // positive.
    const float expected = std::fabs(eng::PolygonArea(polygon));
    EXPECT_NEAR(total, expected, expected * 1e-4f);

    Vec2 lo = polygon.front(), hi = polygon.front();
    for (Vec2 p : polygon) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A fixed seed keeps the sample points the same on every run, so a mismatch can be reproduced.
    eng::Rng rng(3);
    int mismatches = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec2 p{rng.Range(lo.x, hi.x), rng.Range(lo.y, hi.y)};
        // Counts the pieces over the point instead of stopping at the first. An overlap gives 2
        // and a gap gives 0 where 1 is due; in the area sum alone, one could hide the other.
        int covering = 0;
        for (const auto& piece : pieces) covering += eng::IsPointInPolygon(piece, p) ? 1 : 0;
        if (covering != (eng::IsPointInPolygon(polygon, p) ? 1 : 0)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ConvexDecomposition, ConcaveShapesBecomeValidConvexPieces) {
    struct Case {
        const char* name;
        std::vector<Vec2> polygon;
        std::size_t maxPieces;
    };
    std::vector<Vec2> reversedStar = Star(5, 2.0f, 0.8f);
    std::reverse(reversedStar.begin(), reversedStar.end());
    const Case cases[] = {
        // Clockwise, with a repeated point and a point in the middle of an edge.
        {"L shape", {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {1, 0}, {1, 0}}, 2},
        {"star", Star(5, 2.0f, 0.8f), 6},
        {"star clockwise", reversedStar, 6},
        {"lasso ring", LassoRing(80), 40},
        {"comb", Comb(5), 12},
        {"circle of 40", Star(20, 1.0f, 1.0f), 8},  // greedy merging: one more than the fewest (7)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Pieces pieces = eng::ConvexDecomposition().Decompose(c.polygon);
        ExpectValidDecomposition(c.polygon, pieces);
        EXPECT_LE(pieces.size(), c.maxPieces);
    }
}

TEST(ConvexDecomposition, SmallConvexPolygonComesBackWhole) {
    const std::vector<Vec2> quad{{0, 0}, {0, 1}, {2, 1}, {2, 0}};  // clockwise
    const Pieces pieces = eng::ConvexDecomposition().Decompose(quad);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 4u);
    EXPECT_FLOAT_EQ(eng::PolygonArea(pieces[0]), 2.0f);
}

TEST(ConvexDecomposition, DegenerateInputGivesNoPieces) {
    // The first two have fewer than three points, and the others enclose next to nothing: the
    // sliver's area is 1 * 1e-7 / 2 = 5e-8.
    const std::vector<std::vector<Vec2>> inputs{
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},          // a line
        {{0, 0}, {1, 0}, {1, 0}, {0, 0}},          // there and back
        {{0, 0}, {1, 0}, {0.5f, 1e-7f}},           // a sliver
    };
    for (const auto& polygon : inputs) EXPECT_TRUE(eng::ConvexDecomposition().Decompose(polygon).empty());
}

TEST(ConvexDecomposition, VertexLimitIsRespected) {
    eng::ConvexDecomposition::Options options;
    options.maxVertices = 4;
    const auto star = Star(6, 2.0f, 1.0f);
    const Pieces pieces = eng::ConvexDecomposition(options).Decompose(star);
    for (const auto& piece : pieces) EXPECT_LE(piece.size(), 4u);
    ExpectValidDecomposition(star, pieces);
}

TEST(ConvexDecomposition, SelfTouchingOutlineDoesNotHang) {
    // A figure eight: not simple. Whatever comes out must be finite, convex and bounded in size.
    const std::vector<Vec2> eight{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    // The two loops wind in opposite ways, so their signed areas cancel to 0 and the shared area
    // check would have nothing to compare with. Only the pieces' form is tested.
    const Pieces pieces = eng::ConvexDecomposition().Decompose(eight);
    for (const auto& piece : pieces) {
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(eng::IsConvexPolygon(piece));
    }
}

}  // namespace
