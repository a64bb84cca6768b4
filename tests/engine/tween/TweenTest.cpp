/*
 * Checks single tweens over their whole life: start values, loops, rotation, callbacks, killing,
 * pausing and destroyed targets. Most tests create tweens through the factories, step the
 * fixture's engine in frames of 1/16 s and compare exact values worked out from the elapsed time.
 * Callbacks mostly raise counters, so a test can tell both that something ran and that it did not
 * run again. The last test uses no fixture, because it needs an engine without a tween system.
 */
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace eng;
namespace tw = eng::tw;

namespace {
// An empty component that a tween can be linked to and that can then be removed from its entity.
class Marker : public Component {};
}  // namespace

using TweenTest = TweenFixture;

TEST_F(TweenTest, ValueTweensOfEveryKindReachTheirEnd) {
    float f = 1.f;
    Color c = Color::Black();
    Vec4 v4{0, 0, 0, 0};
    std::vector<float> seen;
    int completes = 0;
    // The returned handle is dropped here: the tween keeps running without it.
    tw::To<float>([&] { return f; }, [&](float x) { f = x; }, 3.f, 0.5f).SetEase(tw::Ease::Linear).OnComplete([&] {
        ++completes;
    });
    tw::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0, 0, 0}, 0.5f).SetEase(tw::Ease::Linear);
    tw::To<Vec4>([&] { return v4; }, [&](Vec4 x) { v4 = x; }, Vec4{4, 8, 0, 2}, 0.5f).SetEase(tw::Ease::InQuad);
    tw::Value(10.f, 20.f, 0.5f, [&](float x) { seen.push_back(x); }).SetEase(tw::Ease::Linear);

    Frames(4);  // half way
    EXPECT_FLOAT_EQ(f, 2.f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(v4.y, 2.f);  // in-quad: a quarter
    ASSERT_EQ(seen.size(), 4u);
    // The first frame already moves the value: 1/16 of 0.5 s is an eighth of the way from 10 to
    // 20.
    EXPECT_FLOAT_EQ(seen[0], 11.25f);
    EXPECT_FLOAT_EQ(seen[3], 15.f);

    Frames(8);
    EXPECT_FLOAT_EQ(f, 3.f);
    EXPECT_EQ(c, (Color{1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(v4.x, 4.f);
    EXPECT_FLOAT_EQ(seen.back(), 20.f);
    // 12 frames have run, but the 0.5 s tween took 8 of them, and the setter must not be called
    // again after that.
    EXPECT_EQ(seen.size(), 8u);  // nothing after the end
    EXPECT_EQ(completes, 1);
    // Tweens that finish leave the system by themselves.
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenItStartsAndRelativeAndFromWork) {
    Entity& e = NewEntity();
    Transform& t = e.GetTransform();
    tw::LocalMoveX(t, 2.f, 0.25f).SetDelay(0.25f).SetEase(tw::Ease::Linear);
    tw::LocalMoveY(t, 1.f, 0.25f).SetRelative().SetEase(tw::Ease::Linear);
    // Set after the tweens were created, which shows that creation does not read the start value.
    // The relative one goes from 5 to 5 + 1.
    t.SetLocalPosition({1, 5, 0});  // before the first update: both start from here
    Frames(2);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 1.f);  // still in its delay
    EXPECT_FLOAT_EQ(t.LocalPosition().y, 5.5f);
    Frames(4);
    ExpectNear(t.LocalPosition(), {1.5f, 6.f, 0});  // 0.375 s: x half way, y done
    Frames(2);
    ExpectNear(t.LocalPosition(), {2.f, 6.f, 0});

    Entity& g = NewEntity("g");
    // From swaps the ends: the given 3 is the start, and the scale the entity had, 1, is the end.
    tw::Scale(g.GetTransform(), 3.f, 0.5f).From().SetEase(tw::Ease::Linear);
    ExpectNear(g.GetTransform().LocalScale(), {3, 3, 3});  // jumps to the from value at once
    Frames(4);
    ExpectNear(g.GetTransform().LocalScale(), {2, 2, 2});
    Frames(4);
    ExpectNear(g.GetTransform().LocalScale(), {1, 1, 1});
}

TEST_F(TweenTest, LoopsYoyoIncrementalAndRestartCountingSteps) {
    // One variable per loop type, all run side by side so that a single time can be checked
    // against all three.
    float yoyo = 0, inc = 0, rest = 0;
    int steps = 0, completes = 0;
    tw::To<float>([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1.f, 0.5f)
        .SetEase(tw::Ease::InQuad)
        .SetLoops(2, tw::LoopType::Yoyo);
    tw::To<float>([&] { return inc; }, [&](float v) { inc = v; }, 1.f, 0.5f)
        .SetEase(tw::Ease::Linear)
        .SetLoops(3, tw::LoopType::Incremental);
    tw::Tween forever = tw::To<float>([&] { return rest; }, [&](float v) { rest = v; }, 1.f, 0.25f)
                            .SetEase(tw::Ease::Linear)
                            .SetLoops(-1)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completes; });

    Frames(4);  // 0.25 s
    // Half of a 0.5 s loop: 0.5 squared for the in-quad ease, and plain 0.5 for the linear one.
    EXPECT_FLOAT_EQ(yoyo, 0.25f);
    EXPECT_FLOAT_EQ(inc, 0.5f);
    EXPECT_FLOAT_EQ(rest, 0.f);  // a loop just ended: the next one starts over
    EXPECT_EQ(steps, 1);
    Frames(8);  // 0.75 s
    EXPECT_FLOAT_EQ(yoyo, 0.25f);  // on the way back, mirrored in time
    // 0.75 s is one and a half loops. Each loop goes on from where the last one ended, so the
    // value is 1.5, not 0.5.
    EXPECT_FLOAT_EQ(inc, 1.5f);
    EXPECT_FLOAT_EQ(rest, 0.f);
    EXPECT_EQ(steps, 3);
    Frames(12);  // 1.5 s
    // The second yoyo loop ended at 1 s, back at the start value, where it stays.
    EXPECT_FLOAT_EQ(yoyo, 0.f);
    EXPECT_FLOAT_EQ(inc, 3.f);
    EXPECT_EQ(steps, 6);
    engine.Advance(1, 0.5f);  // one long frame crosses two loops
    // 1.5 s made 6 loops of 0.25 s and the long frame adds 2 more. The step callback must run once
    // for each loop, not once for the frame.
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(forever.IsPlaying());
    EXPECT_EQ(forever.CompletedLoops(), 8);
    // Endless loops have no finite length, so code that divides by Duration() has to allow for
    // this.
    EXPECT_TRUE(std::isinf(forever.Duration()));
}

TEST_F(TweenTest, RotationModes) {
    Entity& a = NewEntity("a");
    Entity& b = NewEntity("b");
    Entity& c = NewEntity("c");
    Entity& d = NewEntity("d");
    a.GetTransform().SetLocalEulerAngles({0, 180, 0});
    b.GetTransform().SetLocalEulerAngles({0, 180, 0});
    // This mode takes the angles as numbers, so 180 to 540 is a full turn: 180 + 360 / 4 = 270
    // after a quarter. The default mode below compares orientations, and 540 is the same one as
    // 180.
    tw::LocalRotate(a.GetTransform(), {0, 540, 0}, 1.f, tw::RotateMode::BeyondFullTurn).SetEase(tw::Ease::Linear);
    tw::LocalRotate(b.GetTransform(), {0, 540, 0}, 1.f).SetEase(tw::Ease::Linear);  // already there
    tw::LocalRotate(c.GetTransform(), {0, 0, -20}, 1.f).SetEase(tw::Ease::Linear);
    // Turning by 360 every second, added on each loop.
    tw::LocalRotate(d.GetTransform(), {0, 0, 360}, 1.f, tw::RotateMode::AddLocal)
        .SetEase(tw::Ease::Linear)
        .SetLoops(-1, tw::LoopType::Incremental);
    Frames(4);
    EXPECT_NEAR(a.GetTransform().LocalEulerAngles().y, 270.f, 1e-2f);
    EXPECT_NEAR(b.GetTransform().LocalEulerAngles().y, 180.f, 1e-2f);
    EXPECT_NEAR(c.GetTransform().LocalRotation().ZAngle(), -5.f, 1e-3f);
    EXPECT_NEAR(d.GetTransform().LocalRotation().ZAngle(), 90.f, 1e-2f);
    // 28 frames in total. The first three tweens have ended, while the endless one stands at 1.75
    // * 360 = 630 degrees, which reads as -90.
    Frames(24);  // 1.75 s
    EXPECT_NEAR(a.GetTransform().LocalEulerAngles().y, 180.f, 1e-2f);
    EXPECT_NEAR(c.GetTransform().LocalRotation().ZAngle(), -20.f, 1e-3f);
    EXPECT_NEAR(d.GetTransform().LocalRotation().ZAngle(), -90.f, 1e-2f);

    // Relative quaternion turn: composed onto the start about the local z axis.
    Entity& e = NewEntity("e");
    e.GetTransform().SetLocalRotation(Quat::FromZ(30));
    tw::LocalRotateQuaternion(e.GetTransform(), Quat::FromZ(90), 0.25f).SetRelative();
    Frames(4);
    // The start of 30 plus the turn of 90.
    EXPECT_NEAR(e.GetTransform().LocalRotation().ZAngle(), 120.f, 1e-3f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    Entity& e = NewEntity();
    int completes = 0, kills = 0, updates = 0;
    tw::Tween a = tw::LocalMoveX(e.GetTransform(), 4.f, 1.f).SetEase(tw::Ease::Linear);
    tw::Tween b = tw::LocalMoveY(e.GetTransform(), 4.f, 1.f)
                      .SetEase(tw::Ease::Linear)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
    tw::Tween endless = tw::LocalMoveZ(e.GetTransform(), 4.f, 1.f).SetLoops(-1).OnComplete([&] { ++completes; });
    Frames(4);
    // A plain kill leaves the value where it is: x stays at a quarter of 4.
    a.Kill();
    b.Kill(true);
    endless.Kill(true);  // endless loops never complete
    // Only x and y are pinned. z is compared with itself, because an endless tween has no end
    // value to jump to.
    ExpectNear(e.GetTransform().LocalPosition(), {1, 4, e.GetTransform().LocalPosition().z});
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    // Four frames plus one more update when Kill(true) moved the tween to its end.
    EXPECT_EQ(updates, 5);
    // All three ways of killing must leave the handle dead: without completing, with completing,
    // and on an endless tween.
    for (auto* t : {&a, &b, &endless}) {
        EXPECT_FALSE(t->IsActive());
        EXPECT_FALSE(t->IsPlaying());
    }
    // Read after the kills, so the frames below show that z has stopped as well.
    float z = e.GetTransform().LocalPosition().z;
    Frames(4);
    ExpectNear(e.GetTransform().LocalPosition(), {1, 4, z});
    // A dead handle is harmless.
    b.Kill(true);
    b.Restart();
    b.SetEase(tw::Ease::InBack).Play();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    // A dead handle still knows how its tween ended: this one was completed first, the other was
    // not.
    EXPECT_TRUE(b.IsComplete());
    EXPECT_FALSE(a.IsComplete());
}

TEST_F(TweenTest, KillAllAndKillByTarget) {
    Entity& a = NewEntity("a");
    Entity& b = NewEntity("b");
    int completes = 0;
    tw::Move(a.GetTransform(), {8, 0, 0}, 1.f).SetEase(tw::Ease::Linear).OnComplete([&] { ++completes; });
    tw::Scale(a.GetTransform(), 2.f, 1.f).OnComplete([&] { ++completes; });
    tw::Move(b.GetTransform(), {8, 0, 0}, 1.f).SetEase(tw::Ease::Linear);
    // Has no target, so killing by entity must leave it alone and only KillAll reaches it.
    tw::NewSequence().AppendInterval(1).AppendCallback([&] { ++completes; });
    Frames(4);
    // Returns how many it killed: the move and the scale of this entity.
    EXPECT_EQ(tw::Kill(a), 2);
    Frames(4);
    // Stopped after 0.25 s at 8 / 4 = 2, while the other entity's move ran on for the full 0.5 s,
    // to 4.
    EXPECT_FLOAT_EQ(a.GetTransform().Position().x, 2.f);
    EXPECT_FLOAT_EQ(b.GetTransform().Position().x, 4.f);
    // The other entity's move and the sequence remain.
    EXPECT_EQ(tweens.Count(), 2);
    tw::KillAll();
    EXPECT_EQ(tweens.Count(), 0);
    Frames(16);
    EXPECT_FLOAT_EQ(b.GetTransform().Position().x, 4.f);
    EXPECT_EQ(completes, 0);

    // From inside a callback, in the middle of the update pass: later tweens of the pass stop too.
    float later = 0;
    int kills = 0;
    // Created first, so it is updated first. It fires on frame 2 (0.125 s) before the second tween
    // has had its turn, which leaves that one at its value from frame 1, 1/16.
    tw::DelayedCall(0.125f, [] { tw::KillAll(); }).OnKill([&] { ++kills; });
    tw::To<float>([&] { return later; }, [&](float v) { later = v; }, 1.f, 1.f)
        .SetEase(tw::Ease::Linear)
        .OnKill([&] { ++kills; });
    Frames(4);
    EXPECT_FLOAT_EQ(later, 0.0625f);
    // The delayed call counts too: it is killed from inside its own callback, and its OnKill still
    // runs.
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, CallbacksMayKillRestartAndCreateTweens) {
    float x = 0, y = 0, z = 0;
    int xUpdates = 0, yCompletes = 0;
    // The handle is declared before the tween because the callback captures it by reference. It is
    // assigned before the first frame, so it is valid when the callback runs.
    tw::Tween self;
    self = tw::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f).OnUpdate([&] {
        if (++xUpdates == 3) self.Kill();
    });
    tw::Tween chain;
    tw::Tween first = tw::To<float>([&] { return y; }, [&](float v) { y = v; }, 1.f, 0.25f).OnComplete([&] {
        ++yCompletes;
        // Created inside a callback: it gets this frame's time already.
        chain = tw::To<float>([&] { return z; }, [&](float v) { z = v; }, 1.f, 0.5f).SetEase(tw::Ease::Linear);
    });
    Frames(4);
    EXPECT_EQ(yCompletes, 1);
    // The first tween ends on frame 4, and the new one moves in that same frame: 1/16 of 0.5 s is
    // 0.125. Four frames later it has had five steps, 0.625.
    EXPECT_FLOAT_EQ(z, 0.125f);
    Frames(4);
    EXPECT_EQ(xUpdates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(z, 0.625f);

    // Completing from its own step callback, and restarting from its own OnComplete once.
    float w = 0;
    int restarts = 0, wCompletes = 0;
    tw::Tween looping;
    // The first loop ends on frame 4. The step callback completes the tween early, OnComplete
    // restarts it, and it begins again from 0. Four frames later the same happens, but restarts is
    // no longer 0, so it stays finished.
    looping = tw::To<float>([&] { return w; }, [&](float v) { w = v; }, 1.f, 0.25f)
                  .SetEase(tw::Ease::Linear)
                  .SetLoops(4)
                  .OnStepComplete([&] {
                      if (looping.CompletedLoops() == 1) looping.Complete();
                  })
                  .OnComplete([&] {
                      ++wCompletes;
                      if (restarts++ == 0) looping.Restart();
                  });
    Frames(4);
    EXPECT_EQ(wCompletes, 1);
    EXPECT_TRUE(looping.IsActive());  // restarted
    // The restart wins over the jump to the end made by Complete() in the same frame.
    EXPECT_FLOAT_EQ(w, 0.f);
    Frames(4);
    EXPECT_EQ(wCompletes, 2);
    EXPECT_FALSE(looping.IsActive());
    // This time nothing restarts it, so the end value that Complete() set stays.
    EXPECT_FLOAT_EQ(w, 1.f);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    Entity& e = NewEntity("dies");
    Entity& other = NewEntity("other");
    Ref<Entity> ref(e);
    int callbacks = 0;
    tw::Tween t = tw::Scale(e.GetTransform(), 2.f, 1.f)
                      .OnUpdate([&] { ++callbacks; })
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
    Frames(2);
    // Two updates by now. The count must stay there, so neither OnComplete nor OnKill may run for
    // a target that is gone.
    int before = callbacks;
    GetScene().Destroy(e);
    Frames(20);
    EXPECT_EQ(callbacks, before);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(ref);  // freed meanwhile; nothing touched it

    // Destroyed at once by an earlier tween's callback in the same pass.
    Entity& victim = NewEntity("victim");
    Ref<Entity> victimRef(victim);
    int victimUpdates = 0;
    // Created before the move, so on frame 4 it destroys the entity before the move gets its turn.
    // The move was therefore updated on frames 1 to 3 only.
    tw::DelayedCall(0.25f, [&] { GetScene().DestroyImmediate(*victimRef); });
    tw::Tween moving = tw::Move(victim.GetTransform(), {5, 0, 0}, 1.f).OnUpdate([&] { ++victimUpdates; });
    Frames(8);
    EXPECT_EQ(victimUpdates, 3);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(moving.IsActive());

    // Linked to a component: removing it is enough.
    auto& marker = other.AddComponent<Marker>();
    float v = 0;
    // The setter touches only a local variable, so the link is the one thing that ties this tween
    // to the component. The entity itself stays alive.
    tw::Tween linked = tw::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).SetLink(marker);
    Frames(1);
    other.RemoveComponent(marker);
    // Taken after the removal, so it shows that the tween stops from then on, whatever value it
    // had reached.
    float kept = v;
    Frames(4);
    EXPECT_FLOAT_EQ(v, kept);
    EXPECT_FALSE(linked.IsActive());
}

TEST_F(TweenTest, GameTimeStopsWhilePausedUnscaledGoesOn) {
    float game = 0, real = 0;
    tw::To<float>([&] { return game; }, [&](float v) { game = v; }, 1.f, 1.f).SetEase(tw::Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time, which goes on while the engine is paused.
    tw::To<float>([&] { return real; }, [&](float v) { real = v; }, 1.f, 1.f).SetEase(tw::Ease::Linear).SetUpdate(true);
    Frames(4);
    engine.SetPaused(true);
    Frames(4);
    // Four of the eight frames were paused: 4/16 for game time, 8/16 for unscaled time.
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    engine.SetPaused(false);
    Frames(4);
    // Each gains another 4/16 from where it stood. The paused time is not made up.
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweenTest, PausePlayRestartAndGoto) {
    float x = 0;
    tw::Tween t = tw::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f).SetEase(tw::Ease::Linear);
    Frames(4);
    t.Pause();
    // A paused tween stays alive but gets no time, so it is active without playing.
    Frames(4);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(4);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    // Goto and Restart write the value at once: both checks pass without a frame in between.
    t.Goto(0.875f);
    EXPECT_FLOAT_EQ(x, 0.875f);
    t.Restart();
    EXPECT_FLOAT_EQ(x, 0.f);
    Frames(2);
    // Two frames from the start. The time reached before the restart no longer counts.
    EXPECT_FLOAT_EQ(x, 0.125f);
}

// A plain TEST, since the fixture would register a tween system. The first half has none at all,
// and the second creates one in a scope that ends before the engine does.
TEST(TweenSystem, WithoutASystemFactoriesLogAndReturnHarmlessHandles) {
    LogCapture log;
    Engine engine;
    ASSERT_EQ(tw::Tweens::Current(), nullptr);
    Entity& e = engine.ActiveScene().CreateEntity("e");
    tw::Tween t = tw::Scale(e.GetTransform(), 2.f, 1.f).SetEase(tw::Ease::Linear).OnComplete([] {});
    // Calls can still be chained on a handle with no tween behind it, so callers need not check
    // each step.
    tw::Sequence s = tw::NewSequence().Append(t).AppendInterval(1);
    EXPECT_TRUE(log.HasError("tween ignored: no tween system is running"));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    t.Kill(true);
    tw::KillAll();
    // One full second, enough for the refused tween to finish had it been kept.
    engine.Advance(4, 0.25f);
    ExpectNear(e.GetTransform().LocalScale(), {1, 1, 1});

    // Handles outlive their system harmlessly.
    tw::Tween orphan;
    {
        // Destroyed at the closing brace while the engine lives on, which must clear Current() and
        // end the tweens the system held.
        tw::Tweens system;
        engine.AddSystem(system);
        EXPECT_EQ(tw::Tweens::Current(), &system);
        orphan = tw::Scale(e.GetTransform(), 2.f, 1.f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_EQ(tw::Tweens::Current(), nullptr);
    EXPECT_FALSE(orphan.IsActive());
    // The engine has to step on without the destroyed system, and the scale must stay at 1.
    engine.Advance(4, 0.25f);
    ExpectNear(e.GetTransform().LocalScale(), {1, 1, 1});
}
