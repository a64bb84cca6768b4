/*
 * Checks sequences, which place tweens, pauses and callbacks on one shared timeline. The tests
 * build a sequence, step the fixture's engine in frames of 1/16 s and compare values at times
 * worked out by hand. They cover placement, where each leg takes its start value, looping and
 * easing of the whole, nesting, killing and destroyed targets. The last test checks that calls a
 * sequence cannot accept are logged and leave it unchanged.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace eng;
namespace tw = eng::tw;

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalsAndCallbacks) {
    Entity& e = NewEntity();
    Transform& t = e.GetTransform();
    std::vector<std::pair<std::string, float>> fired;
    // Makes a callback that records its name and the game time. The name is captured by value
    // because the parameter is gone by the time the callback runs.
    auto mark = [&](const char* name) { return [&, name] { fired.emplace_back(name, Time::GameTime()); }; };
    int completes = 0;
    tw::Sequence s = tw::NewSequence();
    // The prepended interval comes last in the chain but shifts everything already placed, so the
    // times noted here include its 0.125 s. The inserted move ends last: 1 + 0.25 + 0.125 = 1.375.
    s.Append(tw::LocalMoveX(t, 1.f, 0.5f).SetEase(tw::Ease::Linear))     // 0.125 .. 0.625 after the prepend
        .Join(tw::ScaleX(t, 2.f, 0.25f).SetEase(tw::Ease::Linear))       // 0.125 .. 0.375
        .AppendInterval(0.25f)                                          // to 0.875
        .AppendCallback(mark("end of interval"))                        // 0.875
        .Insert(1.f, tw::LocalMoveY(t, 3.f, 0.25f).SetEase(tw::Ease::Linear))  // past the end: 1.125 .. 1.375
        .InsertCallback(0.25f, mark("inserted"))                        // 0.375
        .InsertCallback(0.f, mark("at start"))                          // 0.125
        .PrependInterval(0.125f);
    s.OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(s.Duration(), 1.375f);

    Frames(1);
    ASSERT_EQ(fired.size(), 0u);
    Frames(1);  // 0.125: the callback at the start of the content
    ASSERT_EQ(fired.size(), 1u);
    Frames(2);  // 0.25
    // 0.125 s into the content, the move is at 0.125 / 0.5 = 0.25, and the scale is half way from
    // 1 to 2.
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.5f);
    Frames(6);  // 0.625
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.f);
    Frames(10);  // 1.25
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 1.5f);
    EXPECT_TRUE(s.IsPlaying());
    Frames(2);  // 1.375
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 3.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());

    // The times can be compared exactly because they are all multiples of 1/16. The order is that
    // of the timeline, not that in which the callbacks were added.
    const std::vector<std::pair<std::string, float>> expected{
        {"at start", 0.125f}, {"inserted", 0.375f}, {"end of interval", 0.875f}};
    EXPECT_EQ(fired, expected);
}

TEST_F(SequenceTest, LegsStartWhereEarlierOnesEndedAndRestartLoopsReplayThem) {
    Entity& e = NewEntity();
    Transform& t = e.GetTransform();
    int steps = 0;
    tw::Sequence s = tw::NewSequence();
    // Each leg reads its start when its turn comes, not when it is appended. With the position set
    // to 10 below, the legs run 10 to 1, 1 to 3, and 3 to 2.
    s.Append(tw::LocalMoveX(t, 1.f, 0.5f).SetEase(tw::Ease::Linear))
        .Append(tw::LocalMoveX(t, 3.f, 0.5f).SetEase(tw::Ease::Linear))
        .Append(tw::LocalMoveX(t, -1.f, 0.5f).SetRelative().SetEase(tw::Ease::Linear));  // from wherever it is
    s.SetLoops(2).OnStepComplete([&] { ++steps; });
    t.SetLocalPosition({10, 0, 0});
    Frames(4);
    // 0.25 s is half of the first leg: (10 + 1) / 2.
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 5.5f);
    Frames(8);  // 0.75
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 2.f);
    Frames(12);  // 1.5: end of the first loop
    EXPECT_EQ(steps, 1);
    Frames(4);  // 1.75: the second loop starts over from the captured 10
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 5.5f);
    // 48 frames in total, 3 s, which is the end of the second loop. The relative leg again ends at
    // 3 - 1 = 2, so it did not pile up over the loops.
    Frames(20);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 2.f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, WholeSequenceEaseAndNestedSequences) {
    float a = 0, b = 0;
    auto tweenA = [&](float to, float d) {
        return tw::To<float>([&] { return a; }, [&](float v) { a = v; }, to, d).SetEase(tw::Ease::Linear);
    };
    tw::Sequence inner = tw::NewSequence();
    // Two legs of 0.25 s, played twice, take up 1 s of the outer sequence.
    inner.Append(tweenA(1.f, 0.25f)).Append(tweenA(0.f, 0.25f)).SetLoops(2);  // 1 s
    tw::Sequence outer = tw::NewSequence();
    outer.Append(inner)
        .Append(tw::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f).SetEase(tw::Ease::Linear))
        .SetEase(tw::Ease::InQuad);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.f);
    // The ease bends the time of the whole sequence: 0.5 squared is 0.25, times 2 s gives 0.5 s of
    // content.
    Frames(16);  // half the time, a quarter of the content: inner at 0.5 s, its second loop begins
    EXPECT_FLOAT_EQ(a, 0.f);
    EXPECT_FLOAT_EQ(b, 0.f);
    Frames(8);  // 1.5 s -> 1.125 content
    // The inner sequence uses up the first 1 s of content, which leaves 0.125 s for this tween.
    EXPECT_FLOAT_EQ(b, 0.125f);
    Frames(8);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_FLOAT_EQ(a, 0.f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, YoyoLoopIncludesThePrependedInterval) {
    float shape = 0;
    auto leg = [&](float to) {
        return tw::To<float>([&] { return shape; }, [&](float v) { shape = v; }, to, 0.25f).SetEase(tw::Ease::Linear);
    };
    tw::Sequence s = tw::NewSequence();
    // One pass is the interval plus three legs, 1 s. Odd passes run forward and even ones
    // backward, so the interval is the last thing reached on the way back.
    s.PrependInterval(0.25f).Append(leg(100)).Append(leg(0)).Append(leg(100)).SetLoops(-1, tw::LoopType::Yoyo);
    Frames(6);  // 0.375: first leg half way
    EXPECT_FLOAT_EQ(shape, 50.f);
    Frames(10);  // 1.0: the end
    EXPECT_FLOAT_EQ(shape, 100.f);
    // 1.125 s in total maps to 0.875 of the content, the middle of the last leg.
    Frames(2);  // going back: last leg half way down
    EXPECT_FLOAT_EQ(shape, 50.f);
    // 1.875 s maps to 0.125, before the first leg begins, so the value rests at that leg's start.
    Frames(12);  // 1.875: back inside the interval
    EXPECT_FLOAT_EQ(shape, 0.f);
    Frames(8);  // 2.375: forward again, first leg half way
    EXPECT_FLOAT_EQ(shape, 50.f);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, CompleteJumpsToTheEndAndKillCompletingASequenceOfShakes) {
    Entity& beam = NewEntity("beam");
    Entity& piece = NewEntity("piece");
    beam.GetTransform().SetLocalPosition({1, 2, 0});
    piece.GetTransform().SetLocalPosition({-1, 0, 0});
    int inner = 0, completes = 0;
    tw::Sequence shake = tw::NewSequence();
    shake.Append(tw::ShakePosition(beam.GetTransform(), 0.3f, 0.2f, 10, 90, false, true))
        .Insert(0, tw::ShakePosition(piece.GetTransform(), 0.3f, 0.2f, 10, 90, false, true))
        .InsertCallback(0.2f, [&] { ++inner; })
        .OnComplete([&] { ++completes; });
    Frames(2);
    EXPECT_NE(beam.GetTransform().LocalPosition(), (Vec3{1, 2, 0}));
    // Only 0.125 s have passed, so the callback at 0.2 s is still ahead. Completing puts both
    // transforms at their end state, runs OnComplete, and passes over that callback.
    shake.Kill(true);
    ExpectNear(beam.GetTransform().LocalPosition(), {1, 2, 0});
    ExpectNear(piece.GetTransform().LocalPosition(), {-1, 0, 0});
    EXPECT_EQ(inner, 0);  // content callbacks skipped
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, DestroyedLegTargetGoesInertTheRestPlaysOn) {
    Entity& gone = NewEntity("gone");
    Entity& stays = NewEntity("stays");
    int goneCallbacks = 0, after = 0;
    tw::Sequence s = tw::NewSequence();
    s.Append(tw::Scale(gone.GetTransform(), 2.f, 0.5f).OnUpdate([&] { ++goneCallbacks; }))
        .Join(tw::Scale(stays.GetTransform(), 2.f, 0.5f).SetEase(tw::Ease::Linear))
        .AppendCallback([&] { ++after; });
    Frames(2);
    // Taken just before the destruction, so any later call for the dead target would show as a
    // difference.
    int before = goneCallbacks;
    GetScene().Destroy(gone);
    // 10 frames are 0.625 s, past the 0.5 s of both legs, so the closing callback is due even
    // though one leg lost its target.
    Frames(8);
    EXPECT_EQ(goneCallbacks, before);
    EXPECT_FLOAT_EQ(stays.GetTransform().LocalScale().x, 2.f);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(s.IsActive());

    // A sequence linked to an object dies with it, callbacks and all.
    Entity& owner = NewEntity("owner");
    int ownerCallbacks = 0;
    // Both callbacks raise the same counter, so a zero at the end proves that neither the timeline
    // callback nor OnKill ran.
    tw::NewSequence().AppendInterval(0.25f).AppendCallback([&] { ++ownerCallbacks; }).SetLink(owner).OnKill([&] {
        ++ownerCallbacks;
    });
    Frames(1);
    GetScene().Destroy(owner);
    Frames(8);
    EXPECT_EQ(ownerCallbacks, 0);
}

TEST_F(SequenceTest, MisuseIsRefusedWithAnError) {
    // Has to exist before the faulty calls, since the checks below read the messages from it.
    LogCapture log;
    float x = 0;
    tw::Tween endless =
        tw::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 0.25f).SetLoops(-1).SetEase(tw::Ease::Linear);
    tw::Sequence s = tw::NewSequence();
    s.Append(endless);
    EXPECT_TRUE(log.HasError("tween sequence: a nested tween cannot loop forever; it plays once"));
    // The endless loop was cut to a single pass, which gives the sequence a finite length.
    EXPECT_FLOAT_EQ(s.Duration(), 0.25f);
    s.Append(endless);  // already nested
    EXPECT_EQ(log.CountContaining("cannot be added"), 1);
    Frames(1);
    s.AppendInterval(1);  // started
    EXPECT_EQ(log.CountContaining("already started"), 1);
    // Still one pass of 0.25 s: neither the second Append nor the late interval was taken in.
    EXPECT_FLOAT_EQ(s.Duration(), 0.25f);
    // Has no effect on a nested tween. The sequence still brings x to 1 after 4 frames, 0.25 s.
    endless.Kill();  // nested: the sequence decides
    Frames(3);
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_FALSE(s.IsActive());
}
