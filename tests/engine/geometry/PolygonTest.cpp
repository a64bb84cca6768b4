/*
 * Checks the polygon and segment predicates against small shapes whose answers can be worked out
 * by hand. A concave L serves most of the polygon tests, since its notch lies inside the bounding
 * box but outside the shape. Tables hold the cases, and the trace names the one that failed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/geometry/Polygon.h"
#include "engine/geometry/Segment.h"

namespace {

using eng::Vec2;

// Clockwise L: the notch is the square (1..2, 1..2).
const std::vector<Vec2> LShape{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};

TEST(Polygon, SignedAreaFollowsWinding) {
    // A 2 by 2 square less the 1 by 1 notch is 3; clockwise order makes it negative.
    EXPECT_FLOAT_EQ(eng::PolygonArea(LShape), -3.0f);
    const std::vector<Vec2> ccw(LShape.rbegin(), LShape.rend());
    EXPECT_FLOAT_EQ(eng::PolygonArea(ccw), 3.0f);
    // Two points enclose nothing, so the result is 0 and not an error.
    EXPECT_FLOAT_EQ(eng::PolygonArea(std::vector<Vec2>{{0, 0}, {1, 1}}), 0.0f);
}

TEST(Polygon, PointInConcavePolygon) {
    struct Case {
        Vec2 point;
        bool inside;
    };
    const Case cases[] = {
        {{0.5f, 1.5f}, true}, {{1.5f, 0.5f}, true},  {{0.5f, 0.5f}, true},
        {{1.5f, 1.5f}, false}, {{3, 3}, false},      {{-0.1f, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(eng::IsPointInPolygon(LShape, c.point), c.inside);
    }
}

TEST(Polygon, ConvexityTest) {
    EXPECT_FALSE(eng::IsConvexPolygon(LShape));
    // The point (1, 0) lies in the middle of an edge: a straight corner does not spoil convexity.
    // Three points on one line, below, are refused all the same.
    EXPECT_TRUE(eng::IsConvexPolygon(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_TRUE(eng::IsConvexPolygon(std::vector<Vec2>{{0, 0}, {0, 2}, {2, 2}, {2, 0}}));  // clockwise
    EXPECT_FALSE(eng::IsConvexPolygon(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}}));
    // A pentagram drawn in one stroke turns one way but winds twice.
    EXPECT_FALSE(eng::IsConvexPolygon(std::vector<Vec2>{{0, 2}, {1.2f, -1.6f}, {-1.9f, 0.6f}, {1.9f, 0.6f}, {-1.2f, -1.6f}}));
}

TEST(Polygon, OverlapOfConcavePolygons) {
    auto square = [](float x, float y, float size) {
        return std::vector<Vec2>{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    };
    struct Case {
        const char* name;
        std::vector<Vec2> other;
        bool overlaps;
    };
    // In "around", the square from -1 to 4 holds the whole L and no edges cross, so an edge test
    // alone would miss it. "touching" shares only the edge x = 2 and still counts as overlap.
    const Case cases[] = {
        {"in the notch", square(1.2f, 1.2f, 0.6f), false},
        {"crossing an edge", square(0.8f, 1.2f, 0.6f), true},
        {"inside", square(0.2f, 0.2f, 0.3f), true},
        {"around", square(-1, -1, 5), true},
        {"touching", square(2, 0, 1), true},
        {"far", square(5, 5, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::PolygonsOverlap(LShape, c.other), c.overlaps);
        // The swapped order matters for containment, where one polygon lies inside the other.
        EXPECT_EQ(eng::PolygonsOverlap(c.other, LShape), c.overlaps);
    }
}

TEST(Segment, IntersectionCases) {
    struct Case {
        const char* name;
        Vec2 a, b, c, d;
        bool meets;
        Vec2 point;
    };
    // Where collinear segments overlap, the point expected is the shared one nearest to a: from 0
    // towards 4, the segment 3..1 is first met at 1. If a itself is inside the other segment, the
    // answer is a.
    const Case cases[] = {
        {"cross", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {}},
        {"end to end", {0, 0}, {1, 0}, {1, 0}, {1, 5}, true, {1, 0}},
        {"tee", {0, 0}, {2, 0}, {1, 0}, {1, 3}, true, {1, 0}},
        {"short of the line", {0, 0}, {2, 0}, {1, 0.1f}, {1, 3}, false, {}},
        {"collinear overlap", {0, 0}, {4, 0}, {3, 0}, {1, 0}, true, {1, 0}},
        {"collinear apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false, {}},
        {"collinear, a inside", {2, 0}, {5, 0}, {0, 0}, {3, 0}, true, {2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::SegmentsIntersect(c.a, c.b, c.c, c.d), c.meets);
        auto p = eng::SegmentIntersection(c.a, c.b, c.c, c.d);
        // Both functions must agree on whether the segments meet; the table's point counts only
        // when they do.
        ASSERT_EQ(p.has_value(), c.meets);
        if (p) {
            EXPECT_NEAR(p->x, c.point.x, 1e-6f);
            EXPECT_NEAR(p->y, c.point.y, 1e-6f);
        }
    }
}

}  // namespace
