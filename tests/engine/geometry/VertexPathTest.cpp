/*
 * Checks a polyline that is sampled by distance along its length. The end rule decides what a
 * distance outside the path means, and a closed path gains a segment from its last point back to
 * its first. Empty, single-point and repeated-point paths must give defined answers, and a
 * transformed path must measure its own new length.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/geometry/VertexPath.h"

namespace {

using eng::EndOfPath;
using eng::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

const char* Name(EndOfPath end) {
    return end == EndOfPath::Loop ? "Loop" : end == EndOfPath::Reverse ? "Reverse" : "Stop";
}

TEST(VertexPath, DistanceSamplingFollowsTheEndRule) {
    const eng::VertexPath path({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
    EXPECT_EQ(path.Count(), 3);
    EXPECT_FLOAT_EQ(path.Length(), 15.0f);
    struct Case {
        float distance;
        EndOfPath end;
        Vec3 point;
    };
    // The path is 15 long. Stop clamps, so 20 gives the end. Loop wraps: 17 becomes 2, -1 becomes
    // 14, and 15 itself is the start again. Reverse runs back with a period of 30: 17 becomes 13,
    // 29 and 31 both become 1, and 15 is still the end.
    const Case cases[] = {
        {-3, EndOfPath::Stop, {0, 0, 0}},     {4, EndOfPath::Stop, {4, 0, 0}},
        {12, EndOfPath::Stop, {10, 2, 0}},    {20, EndOfPath::Stop, {10, 5, 0}},
        {10, EndOfPath::Stop, {10, 0, 0}},    {17, EndOfPath::Loop, {2, 0, 0}},
        {-1, EndOfPath::Loop, {10, 4, 0}},    {15, EndOfPath::Loop, {0, 0, 0}},
        {31, EndOfPath::Loop, {1, 0, 0}},     {17, EndOfPath::Reverse, {10, 3, 0}},
        {29, EndOfPath::Reverse, {1, 0, 0}},  {31, EndOfPath::Reverse, {1, 0, 0}},
        {-2, EndOfPath::Reverse, {2, 0, 0}},  {15, EndOfPath::Reverse, {10, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Name(c.end)) + " " + std::to_string(c.distance));
        ExpectNear(path.PointAtDistance(c.distance, c.end), c.point);
    }
    ExpectNear(path.DirectionAtDistance(5, EndOfPath::Stop), {1, 0, 0});
    ExpectNear(path.DirectionAtDistance(12, EndOfPath::Stop), {0, 1, 0});
    ExpectNear(path.DirectionAtDistance(18, EndOfPath::Loop), {1, 0, 0});
    // Clamped to the end, the path keeps the direction of its last segment.
    ExpectNear(path.DirectionAtDistance(99, EndOfPath::Stop), {0, 1, 0});
}

TEST(VertexPath, ClosedPathRunsBackToItsStart) {
    const eng::VertexPath square({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
    EXPECT_FLOAT_EQ(square.Length(), 16.0f);
    // The closing edge starts at distance 12 in (0, 4), so 14 is two units down it.
    ExpectNear(square.PointAtDistance(14, EndOfPath::Loop), {0, 2, 0});
    ExpectNear(square.PointAtDistance(18, EndOfPath::Loop), {2, 0, 0});
    ExpectNear(square.DirectionAtDistance(13, EndOfPath::Stop), {0, -1, 0});
    // The nearest point is (4, 3), at 4 + 3 = 7 along the path. The next one, (0, 3), is on the
    // closing edge at 12 + 1 = 13.
    EXPECT_FLOAT_EQ(square.ClosestDistance({5, 3, 0}), 7.0f);
    EXPECT_FLOAT_EQ(square.ClosestDistance({-1, 3, 0}), 13.0f);
    // The start corner is at distance 0 and also at 16; the lower one is expected.
    EXPECT_FLOAT_EQ(square.ClosestDistance({-1, -1, 0}), 0.0f);
}

TEST(VertexPath, DegeneratePathsAreSafe) {
    const eng::VertexPath empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Length(), 0.0f);
    EXPECT_EQ(empty.PointAtDistance(3, EndOfPath::Loop), Vec3{});
    // Access by index throws where sampling by distance returns a zero vector.
    EXPECT_THROW(empty.Point(0), std::out_of_range);

    const eng::VertexPath single({{1, 2, 3}});
    EXPECT_EQ(single.PointAtDistance(5, EndOfPath::Reverse), (Vec3{1, 2, 3}));
    EXPECT_EQ(single.DirectionAtDistance(5, EndOfPath::Loop), Vec3{});

    // A repeated point makes a zero-length segment that sampling passes over.
    const eng::VertexPath repeated({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}});
    ExpectNear(repeated.PointAtDistance(0, EndOfPath::Stop), {0, 0, 0});
    ExpectNear(repeated.PointAtDistance(1, EndOfPath::Stop), {1, 0, 0});
    // The zero-length segment has no direction, so the one after it supplies the answer.
    ExpectNear(repeated.DirectionAtDistance(0, EndOfPath::Stop), {1, 0, 0});
    EXPECT_EQ(repeated.Point(2), (Vec3{3, 0, 0}));
    EXPECT_THROW(repeated.Point(3), std::out_of_range);
    EXPECT_THROW(repeated.Point(-1), std::out_of_range);
}

TEST(VertexPath, TransformedMapsEveryPoint) {
    const eng::VertexPath local({{0, 0, 0}, {1, 0, 0}});
    const eng::VertexPath world = local.Transformed([](Vec3 p) { return Vec3{p.x * 2 + 5, p.y, 1}; });
    EXPECT_EQ(world.Point(0), (Vec3{5, 0, 1}));
    // The mapping doubles x, so the points land at 5 and 7 and the length grows from 1 to 2.
    EXPECT_FLOAT_EQ(world.Length(), 2.0f);
}

}  // namespace
