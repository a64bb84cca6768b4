/*
 * Checks the geometry of the tube built round a line of points, without an engine or a mesh
 * renderer. UpdateMesh fills vertex, triangle and uv lists that the tests read straight from the
 * component. They cover the radius of the rings, the rounded tapers at both ends, and awkward
 * input such as repeated points or a single point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "game/border/VolumeLineRenderer.h"

using eng::Vec2;
using eng::Vec3;

namespace {
struct Fixture : ::testing::Test {
    eng::Scene scene{"test"};
    game::VolumeLineRenderer& tube = scene.CreateEntity("Tube").AddComponent<game::VolumeLineRenderer>();
};

// A zero-length direction that gets normalised would show up as NaN, which ordinary comparisons
// can miss.
bool AllFinite(const std::vector<Vec3>& vs) {
    for (const auto& v : vs)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
}
}  // namespace

using VolumeLineRendererTest = Fixture;

TEST_F(VolumeLineRendererTest, StraightTubeWithoutTaperHasRadiusEverywhere) {
    tube.radius = 0.4f;
    const std::vector<Vec2> pts{{0, 0}, {3, 0}};
    tube.UpdateMesh(pts, 0, 0);
    ASSERT_EQ(tube.Vertices().size(), 32u);
    ASSERT_EQ(tube.Triangles().size(), 48u);
    // The tube runs along x, so a vertex's distance from the axis is found from y and z alone.
    for (const Vec3& v : tube.Vertices()) EXPECT_NEAR(std::hypot(v.y, v.z), 0.4f, 1e-5f);
    // 8 sides evenly round the axis: the ring is symmetric.
    float sumY = 0, sumZ = 0;
    // Every fourth vertex is the first corner of the next side's quad, which gives one sample for
    // each of the 8 sides.
    for (int i = 0; i < 8; ++i) {
        sumY += tube.Vertices()[static_cast<std::size_t>(i * 4)].y;
        sumZ += tube.Vertices()[static_cast<std::size_t>(i * 4)].z;
    }
    EXPECT_NEAR(sumY, 0, 1e-4f);
    EXPECT_NEAR(sumZ, 0, 1e-4f);
    // u runs along the tube by 0.75 x the span of the first side's quad.
    const auto& v = tube.Vertices();
    EXPECT_NEAR(tube.Uvs()[2].x, 0.75f * eng::Distance(v[0].XY(), v[3].XY()), 1e-5f);
    // The measured span is longer than the 3 units of the segment, so u ends above 2.25.
    EXPECT_GT(tube.Uvs()[2].x, 0.75f * 3.f);
}

TEST_F(VolumeLineRendererTest, TaperRadiiFollowTheRoundedPoints) {
    tube.radius = 1;
    const int n = 10;
    // With 4 start points the radius follows sin(90 x j / 4) degrees: j = 1 gives sin 22.5, and j
    // = 4 reaches the full radius.
    const float expected[] = {0, std::sin(22.5f * eng::Deg2Rad), std::sin(45 * eng::Deg2Rad),
                              std::sin(67.5f * eng::Deg2Rad), 1};
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(tube.RadiusAt(j, n, 4, 2), expected[j], 1e-6f) << j;
    // The end taper counts back from the last point: index 8 is one of two steps in, so sin 45,
    // and index 9 closes to zero.
    EXPECT_NEAR(tube.RadiusAt(8, n, 4, 2), std::sin(45 * eng::Deg2Rad), 1e-6f);
    EXPECT_NEAR(tube.RadiusAt(9, n, 4, 2), 0, 1e-6f);
    // Without tapers even the last point keeps the full radius.
    EXPECT_EQ(tube.RadiusAt(9, n, 0, 0), 1);
}

TEST_F(VolumeLineRendererTest, MeshesStayFiniteAndOnePointKeepsThePrevious) {
    // The rows are one plain segment, tapers at both ends, tapers of 4 and 4 that overlap on 6
    // points, and a point given twice.
    const struct {
        std::vector<Vec2> points;
        int rs, re;
    } rows[] = {{{{0, 0}, {1, 0}}, 0, 0},
                {{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 0}}, 4, 2},
                {{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {5, 0}}, 4, 4},
                {{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 1}, {4, 1}}, 0, 0}};
    for (const auto& r : rows) {
        tube.UpdateMesh(r.points, r.rs, r.re);
        // 32 vertices per segment, so 6 points give 160; the repeated point still counts as a
        // segment.
        EXPECT_EQ(tube.Vertices().size(), 32u * (r.points.size() - 1));
        EXPECT_TRUE(AllFinite(tube.Vertices()));
    }
    const auto before = tube.Vertices();
    const std::vector<Vec2> one{{7, 7}};
    // One point forms no segment, so the call must leave the earlier mesh untouched.
    tube.UpdateMesh(one, 0, 0);
    EXPECT_EQ(tube.Vertices(), before);
}

TEST_F(VolumeLineRendererTest, ZeroLengthMiddleSegmentBorrowsTheDirectionBefore) {
    tube.radius = 0.5f;
    // The doubled (2, 0) makes segment 2, whose vertices are 64 to 95.
    const std::vector<Vec2> pts{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}};
    tube.UpdateMesh(pts, 0, 0);
    // Segment 2 has zero length; its rings still lie round the x axis, at full radius.
    for (std::size_t i = 2 * 32; i < 3 * 32; ++i) {
        const Vec3& v = tube.Vertices()[i];
        EXPECT_NEAR(v.x, 2, 1e-5f);
        EXPECT_NEAR(std::hypot(v.y, v.z), 0.5f, 1e-5f);
    }
}
