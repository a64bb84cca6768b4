/*
 * Checks tweens that follow a path, shake or punch a transform, and then checks that a whole scene
 * of tweens is repeatable. The path test builds its own copy of the curve to learn at what time
 * each waypoint is due, then moves the tween there. The shake test samples offsets frame by frame,
 * because only their bounds and fading are fixed, not their values. The repeatability test runs
 * one scene twice in fresh engines and compares all samples.
 */
#include <algorithm>
#include <vector>

#include "engine/tween/TweenPath.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace eng;
namespace tw = eng::tw;

using PathAndShakeTest = TweenFixture;

TEST_F(PathAndShakeTest, CatmullRomPathPassesThroughEveryPointIn3D) {
    Entity& hand = NewEntity("hand");
    Transform& t = hand.GetTransform();
    const Vec3 start{0, 0, 0};
    const std::vector<Vec3> points{{2, 1, 0}, {4, -1, 1}, {6, 2, -1}, {8, 0, 0}};
    tw::PathOptions options;
    options.resolution = 10;
    options.orientToPath = true;
    tw::Tween path = tw::Path(t, points, 2.f, options).SetEase(tw::Ease::Linear);

    // The tween puts the current position in front of the given points, so the reference curve
    // needs it too: 1 + 4 = 5 waypoints. The resolution must match options.resolution for the
    // distances to agree.
    std::vector<Vec3> all{start};
    all.insert(all.end(), points.begin(), points.end());
    tw::TweenPath curve = tw::TweenPath::CatmullRom(all, 10);
    ASSERT_EQ(curve.WaypointCount(), 5);
    Frames(1);  // starts (from the current position)
    for (int i = 1; i <= 4; ++i) {
        // With linear ease the distance grows evenly over the 2 s, so a waypoint's share of the
        // length times 2 is its time.
        float at = curve.WaypointDistance(i) / curve.Length() * 2.f;
        path.Goto(at);
        ExpectNear(t.Position(), all[static_cast<std::size_t>(i)], 1e-3f);
    }
    // A curve, not straight lines: half way along the first segment it leaves the chord.
    float mid = (curve.WaypointDistance(0) + curve.WaypointDistance(1)) * 0.5f;
    Vec3 chordMid = (start + points[0]) * 0.5f;
    EXPECT_GT(Distance(curve.PointAtDistance(mid), chordMid), 0.05f);
    EXPECT_GT(curve.Length(), Distance(start, points[0]) + Distance(points[0], points[1]) +
                                  Distance(points[1], points[2]) + Distance(points[2], points[3]));

    // Looks along the path.
    Entity& follower = NewEntity("follower");
    tw::Path(follower.GetTransform(), {{4, 0, 0}}, 1.f, options).SetEase(tw::Ease::Linear);
    // A quarter of a second along 4 units puts the follower at x = 1.
    Frames(4);
    ExpectNear(follower.GetTransform().Forward(), {1, 0, 0}, 1e-3f);
    ExpectNear(follower.GetTransform().Position(), {1, 0, 0}, 1e-3f);

    // Linear paths run straight through their points at constant speed.
    Entity& walker = NewEntity("walker");
    tw::PathOptions straight;
    straight.type = tw::PathType::Linear;
    tw::LocalPath(walker.GetTransform(), {{3, 0, 0}, {3, 1, 0}}, 1.f, straight).SetEase(tw::Ease::Linear);
    Frames(12);  // 0.75 of length 4
    ExpectNear(walker.GetTransform().LocalPosition(), {3, 0, 0});
    // 14 frames are 0.875 s, or 3.5 of the 4 units: 3 along x, then 0.5 up.
    Frames(2);
    ExpectNear(walker.GetTransform().LocalPosition(), {3, 0.5f, 0});
}

TEST_F(PathAndShakeTest, ShakeFadesOutAndReturnsToTheOrigin) {
    Entity& bomb = NewEntity("bomb");
    Transform& t = bomb.GetTransform();
    const Vec3 origin{2, 3, 0};
    t.SetLocalPosition(origin);
    const Vec3 strength{0.3f, 0.3f, 0.f};
    int completes = 0;
    // The duration falls between frames 12 (0.75 s) and 13 (0.8125 s), so the twelve samples below
    // are all taken while it still shakes.
    tw::ShakePosition(t, 0.8f, strength, 10, 90, false, true).OnComplete([&] { ++completes; });
    std::vector<float> offsets;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        Vec3 d = t.LocalPosition() - origin;
        EXPECT_FLOAT_EQ(d.z, 0.f);  // no z strength: stays in the plane
        EXPECT_LE(d.Length(), strength.Length() + 1e-4f);
        offsets.push_back(d.Length());
    }
    Frames(1);  // 0.8125
    ExpectNear(t.LocalPosition(), origin, 1e-6f);
    EXPECT_EQ(completes, 1);
    // Compares the largest offset of the first 0.25 s with that of the last four samples, 0.5625
    // to 0.75 s. Single samples could be small at any time.
    float early = *std::max_element(offsets.begin(), offsets.begin() + 4);
    float late = *std::max_element(offsets.begin() + 8, offsets.end());
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(late, early);

    // Punch: out along the punch first, then back past the start, ending at it.
    Entity& cup = NewEntity("cup");
    tw::PunchScale(cup.GetTransform(), {0.5f, 0.5f, 0}, 0.5f, 8).SetEase(tw::Ease::Linear);
    Frames(1);
    EXPECT_GT(cup.GetTransform().LocalScale().x, 1.f);
    // At 0.25 s the scale has swung below its start value of 1.
    Frames(3);
    EXPECT_LT(cup.GetTransform().LocalScale().x, 1.f);
    Frames(8);
    ExpectNear(cup.GetTransform().LocalScale(), {1, 1, 1});
}

namespace {

// The positions a fixed scene produces frame by frame in a fresh engine.
std::vector<Vec3> RunScene() {
    // Both the engine and the tween system are new on each call, so nothing carries over from the
    // previous run.
    Engine engine;
    tw::Tweens tweens;
    engine.AddSystem(tweens);
    Entity& a = engine.ActiveScene().CreateEntity("a");
    Entity& b = engine.ActiveScene().CreateEntity("b");
    tw::ShakePosition(a.GetTransform(), 1.f, Vec3{0.3f, 0.3f, 0.3f});
    tw::NewSequence()
        .Append(tw::Move(b.GetTransform(), {1, 2, 0}, 0.3f).SetEase(tw::Ease::OutBack))
        .Join(tw::ShakeRotation(b.GetTransform(), 0.5f, {0, 0, 30}))
        .Append(tw::Scale(b.GetTransform(), 0.f, 0.4f))
        .SetLoops(3, tw::LoopType::Yoyo);
    std::vector<Vec3> out;
    // 80 frames of 1/60 s are about 1.33 s, which runs past the end of the 1 s shake.
    for (int i = 0; i < 80; ++i) {
        engine.Advance(1, 1.f / 60.f);
        out.push_back(a.GetTransform().Position());
        out.push_back(b.GetTransform().Position());
        out.push_back(b.GetTransform().LocalEulerAngles());
        out.push_back(b.GetTransform().LocalScale());
    }
    return out;
}

}  // namespace

TEST(TweenDeterminism, SameFramesSameValues) {
    std::vector<Vec3> first = RunScene();
    std::vector<Vec3> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    // Compared exactly, without a tolerance: the runs must match bit for bit in value, not just
    // look alike.
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
    // Each frame adds four samples, so 0 and 4 are the position of the same entity on frames 1 and
    // 2.
    EXPECT_NE(first[0], first[4]);  // it did move
}
