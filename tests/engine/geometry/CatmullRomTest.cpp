/*
 * Checks the spline on single segments and on whole sampled paths, comparing computed points
 * within a small tolerance and the given path points exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/geometry/CatmullRom.h"

namespace {

using eng::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(CatmullRom, EvaluatePassesThroughTheInnerPoints) {
    const Vec3 p0{-1, 3, 0}, p1{0, 0, 1}, p2{2, 1, -1}, p3{5, 5, 5};
    ExpectNear(eng::CatmullRom::Evaluate(p0, p1, p2, p3, 0.0f), p1);
    ExpectNear(eng::CatmullRom::Evaluate(p0, p1, p2, p3, 1.0f), p2);
    // Evenly spaced points on a line stay on it, at even speed.
    ExpectNear(eng::CatmullRom::Evaluate({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, 0.25f), {1.25f, 1.25f, 1.25f});
}

TEST(CatmullRom, SamplePathDoublesTheEndPoints) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    const std::vector<Vec3> samples = eng::CatmullRom::SamplePath(points, 2);
    // Two segments of 2 steps share the middle point: 2 * 2 + 1 = 5, so the given points sit at
    // the even indices.
    ASSERT_EQ(samples.size(), 5u);
    EXPECT_EQ(samples[0], points[0]);
    EXPECT_EQ(samples[2], points[1]);
    EXPECT_EQ(samples[4], points[2]);
    // First segment with the first point as its own outer control point.
    ExpectNear(samples[1], {0.4375f, -0.0625f, 0});
    // Here the last point is its own outer control. Halfway the weights are -1/16, 9/16, 9/16,
    // -1/16, so x = (0 + 9 + 18 - 2) / 16 = 1.5625.
    ExpectNear(samples[3], eng::CatmullRom::Evaluate(points[0], points[1], points[2], points[2], 0.5f));

    EXPECT_EQ(eng::CatmullRom::SamplePath(points, 10).size(), 21u);
    EXPECT_EQ(eng::CatmullRom::SamplePath(std::vector<Vec3>{{4, 5, 6}}, 10), (std::vector<Vec3>{{4, 5, 6}}));
    EXPECT_TRUE(eng::CatmullRom::SamplePath(std::vector<Vec3>{}, 10).empty());
}

}  // namespace
