/*
 * Runs coroutines owned by components through a real engine, frame by frame, and checks when they
 * resume and when they stop. The small routines above the tests write to a log or counter passed
 * by reference, so each test can read how far they got. StartRoutine runs a routine up to its
 * first wait, and the engine's frames carry it on from there. The last test checks the fixed-step
 * loop itself through a component that counts its physics ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"

using namespace eng;

namespace {

// Serves as routine owner, and counts fixed steps for the frame loop test.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    int physicsSteps = 0;
    void PhysicsStep(float) override { ++physicsSteps; }
};

// Uses each kind of wait once. The log entries carry the frame number, so a test can tell on which
// frame a wait ended.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await wait::NextFrame();
    log.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await wait::Seconds(0.1f);
    log.push_back("seconds " + std::to_string(Time::FrameCount()));
    co_await wait::NextFixedStep();
    log.push_back("fixed");
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner begin");
    co_await wait::NextFrame();
    log.push_back("inner end");
}

// Awaiting another routine suspends this one until the inner one has finished, so "outer end" must
// follow "inner end".
Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer begin");
    co_await Inner(log);
    log.push_back("outer end");
}

// Has no end, so it stops only from outside. The count goes up before the wait: one tick at the
// start, then one per frame.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await wait::NextFrame();
    }
}

}  // namespace

TEST(Routines, ResumeAtTheirWaitPoints) {
    Engine engine;
    std::vector<std::string> log;
    auto& e = engine.ActiveScene().CreateEntity("owner");
    auto& c = e.AddComponent<Recorder>();
    // Runs synchronously up to its first wait.
    c.StartRoutine(Steps(log));
    ASSERT_EQ(log, std::vector<std::string>{"begin"});
    // The wait of 0.1 s begins here, at game time 0.02, so it is due at 0.12.
    engine.Frame(0.02f);  // frame 1
    EXPECT_EQ(log.back(), "frame 1");
    // 0.1 s at 0.02 s per frame: five more frames.
    for (int i = 0; i < 4; ++i) engine.Frame(0.02f);
    EXPECT_EQ(log.size(), 2u);
    engine.Frame(0.02f);  // frame 6, game time 0.12 >= 0.02 + 0.1
    EXPECT_EQ(log.back(), "seconds 6");
    engine.Frame(0.02f);
    EXPECT_EQ(log.back(), "fixed");
    EXPECT_EQ(Routines::Count(), 0);
}

TEST(Routines, NestedRoutineResumesItsCaller) {
    Engine engine;
    std::vector<std::string> log;
    auto& c = engine.ActiveScene().CreateEntity("owner").AddComponent<Recorder>();
    c.StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner begin"}));
    engine.Frame(1.f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST(Routines, DieWithOwnerAndStopOnDeactivation) {
    Engine engine;
    int ticksA = 0, ticksB = 0;
    auto& a = engine.ActiveScene().CreateEntity("a");
    auto& b = engine.ActiveScene().CreateEntity("b");
    auto& ca = a.AddComponent<Recorder>();
    auto& cb = b.AddComponent<Recorder>();
    ca.StartRoutine(Forever(ticksA));
    RoutineHandle hb = cb.StartRoutine(Forever(ticksB));
    engine.Advance(3);
    // One tick from StartRoutine plus three frames gives 4.
    EXPECT_EQ(ticksA, 4);
    EXPECT_EQ(ticksB, 4);
    engine.ActiveScene().Destroy(a);
    // Deactivation takes effect at once: the handle is already dead on the next line, with no
    // frame in between.
    b.SetActive(false);
    EXPECT_FALSE(Routines::IsRunning(hb));
    engine.Advance(3);
    EXPECT_EQ(ticksA, 4);
    EXPECT_EQ(ticksB, 4);
    // An inactive owner cannot start one.
    EXPECT_FALSE(cb.StartRoutine(Forever(ticksB)));
}

TEST(Routines, StopOneLeavesOthers) {
    Engine engine;
    int t1 = 0, t2 = 0;
    auto& c = engine.ActiveScene().CreateEntity("owner").AddComponent<Recorder>();
    RoutineHandle h1 = c.StartRoutine(Forever(t1));
    c.StartRoutine(Forever(t2));
    c.StopRoutine(h1);
    engine.Advance(2);
    // The first routine ticked once when started and was stopped before any frame. The second has
    // that tick plus two frames, 3.
    EXPECT_EQ(t1, 1);
    EXPECT_EQ(t2, 3);
    c.StopAllRoutines();
    engine.Advance(2);
    EXPECT_EQ(t2, 3);
}

TEST(FrameLoop, FixedTicksFollowGameTimeAndClampAfterAStall) {
    Engine engine;
    auto& c = engine.ActiveScene().CreateEntity("owner").AddComponent<Recorder>();
    engine.Advance(50, 0.02f);  // one second
    EXPECT_EQ(c.physicsSteps, 50);
    engine.Frame(2.0f);  // a stall: only a few ticks, no spiral
    // The bound comes from the engine's config, so the test still holds if the limit is changed.
    EXPECT_LE(c.physicsSteps, 50 + engine.GetConfig().maxFixedStepsPerFrame);
    // Taken after the stall, so the exact +10 below also shows that no time left over from the
    // stall is paid back later.
    int before = c.physicsSteps;
    engine.SetPaused(true);
    engine.Advance(10, 0.02f);
    EXPECT_EQ(c.physicsSteps, before);
    engine.SetPaused(false);
    engine.Advance(10, 0.02f);
    EXPECT_EQ(c.physicsSteps, before + 10);  // no catch-up after the pause
}
