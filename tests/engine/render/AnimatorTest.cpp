/*
 * Steps an Animator through engine frames of chosen length and checks its state, its clock and the
 * events that reach components on the same entity. The fixture installs the controller from
 * Bomb(), and some tests replace it with one of their own. Triggers and bools are set between
 * frames and show their effect in a later frame, so the tests alternate between setting, stepping
 * and checking. The last test follows keyframe tracks into the transforms of the entity and its
 * child.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"

using namespace eng;
using namespace eng::gfx;

namespace {

// Writes down the frame events it receives with the game time of the frame.
struct EventLog : Component {
    std::vector<std::string> events;
    void OnAnimationEvent(std::string_view name, int arg) override {
        // An entry reads name:argument@frame, so Tick with argument 1 in frame 5 becomes
        // "Tick:1@5". The suffix is the frame counter, not seconds.
        events.push_back(std::string(name) + ":" + std::to_string(arg) + "@" + std::to_string(Time::FrameCount()));
    }
};

AnimatorController Bomb() {
    AnimatorController c;
    c.entry = "Idle";
    // A state lists its name, clip length in seconds, whether it loops, the state that follows at
    // its end, and its events as time, name and argument. Explosion sits exactly on the end of
    // Fuse, and Hidden at the very start of Gone, to cover both edges of a clip.
    c.states = {{"Idle", 1, true, "", {}},
                {"Fuse", 1.5f, false, "Gone", {{0.5f, "Tick", 1}, {1.5f, "Explosion", 7}}},
                {"Gone", 0.25f, false, "", {{0, "Hidden", 0}}},
                {"Closed", 1, false, "", {}},
                {"Open", 0.5f, false, "", {{0.5f, "Opened", 0}}}};
    // The last list names the states a trigger may leave from: "open" needs Closed, while "ignite"
    // has an empty list and also applies from Idle.
    c.triggers = {{"ignite", "Fuse", {}}, {"open", "Open", {"Closed"}}};
    // The state for false comes first, then the one for true.
    c.bools = {{"on", "Idle", "Closed"}};
    return c;
}

struct AnimatorFixture : ::testing::Test {
    Engine engine;
    // Members initialise in declaration order, so the engine must stay above the entity, and the
    // entity above its components.
    Entity& e = engine.ActiveScene().CreateEntity("bomb");
    EventLog& log = e.AddComponent<EventLog>();
    Animator& animator = e.AddComponent<Animator>();
    void SetUp() override { animator.SetController(Bomb()); }
};

TEST_F(AnimatorFixture, FrameEventsFireAtTheirClipTimeHeadless) {
    const float dt = 0.125f;  // exact in binary: event times fall on frame boundaries
    engine.Frame(dt);         // frame 1: the trigger set now applies at the animator's next update
    animator.SetTrigger("ignite");
    engine.Frame(dt);  // frame 2: enters Fuse, clock 0.125
    EXPECT_EQ(animator.CurrentState(), "Fuse");
    engine.Advance(2, dt);  // clock 0.375
    EXPECT_TRUE(log.events.empty());
    engine.Frame(dt);  // clock 0.5
    // Frame 5 is one frame before the trigger, one entering Fuse, two advanced and this one; Fuse
    // has then run 4 × 0.125 = 0.5 s.
    ASSERT_EQ(log.events, std::vector<std::string>{"Tick:1@5"});
    engine.Advance(7, dt);  // clock 1.375 at frame 12
    EXPECT_EQ(log.events.size(), 1u);
    engine.Frame(dt);  // frame 13: clock 1.5, the clip ends with its event, then Gone starts
    // One frame adds two entries: the event at the end of Fuse, then the time-zero event of the
    // state that follows.
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[1], "Explosion:7@13");
    EXPECT_EQ(log.events[2], "Hidden:0@13");
    EXPECT_EQ(animator.CurrentState(), "Gone");
}

TEST_F(AnimatorFixture, EventsWaitWhileThePauseHoldsGameTime) {
    animator.Play("Fuse");
    engine.SetPaused(true);
    // Unpaused, these 4 s would run past both events of Fuse.
    engine.Advance(200, 0.02f);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(animator.StateTime(), 0);
    engine.SetPaused(false);
    engine.Advance(30, 0.02f);  // 0.6 s: past the tick at 0.5 s
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(AnimatorFixture, TriggersWaitForAStateThatUsesThem) {
    // Idle is not a source state of this trigger, so it stays pending instead of being dropped,
    // and applies two frames later.
    animator.SetTrigger("open");  // only from Closed
    engine.Frame(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetBool("on", true);
    engine.Frame(0.1f);  // the bool moves to Closed; the waiting trigger applies the frame after
    EXPECT_EQ(animator.CurrentState(), "Closed");
    engine.Frame(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Open");
    // A bool moves the state when its value changes, not while it holds; otherwise this call would
    // pull Open back to Closed.
    animator.SetBool("on", true);  // unchanged: no transition
    engine.Frame(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Open");
    animator.SetBool("on", false);
    engine.Frame(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_TRUE(animator.GetBool("on") == false);
}

TEST_F(AnimatorFixture, ResetTriggerAndUnknownNames) {
    animator.SetBool("on", true);
    engine.Frame(0.1f);
    animator.SetTrigger("open");
    // The animator is already in Closed, where "open" would apply, so staying there shows that the
    // pending trigger was withdrawn.
    animator.ResetTrigger("open");
    engine.Frame(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Closed");
    // The capture must exist before the two calls whose messages it counts. An unknown name is
    // logged once and leaves the state alone.
    LogCapture capture;
    animator.SetTrigger("nope");
    animator.Play("Nowhere");
    EXPECT_EQ(capture.CountContaining("nope"), 1);
    EXPECT_EQ(capture.CountContaining("Nowhere"), 1);
    EXPECT_EQ(animator.CurrentState(), "Closed");
}

TEST_F(AnimatorFixture, LoopingClipsRepeatTheirEventsAndEnableRestarts) {
    AnimatorController c;
    c.entry = "Spin";
    c.states = {{"Spin", 0.5f, true, "", {{0.25f, "Half", 0}}}};
    animator.SetController(c);
    // The event at 0.25 s of a 0.5 s loop falls at 0.25 s and 0.75 s, hence two entries.
    engine.Advance(8, 0.125f);  // 1 s: two loops
    EXPECT_EQ(log.events.size(), 2u);
    engine.Frame(0.0625f);
    // The clock wraps at the clip length: 1.0625 s in total is 0.0625 s into the third loop.
    EXPECT_FLOAT_EQ(animator.StateTime(), 0.0625f);
    animator.SetEnabled(false);
    engine.Advance(8, 0.125f);
    EXPECT_EQ(log.events.size(), 2u);
    // Enabling starts the state again from zero rather than going on from 0.0625 s.
    animator.SetEnabled(true);
    EXPECT_EQ(animator.StateTime(), 0);
}

// A handler that switches state from inside an event stops the old clip's remaining events.
struct Switcher : Component {
    void OnAnimationEvent(std::string_view name, int) override {
        if (name == "Tick") GetComponent<Animator>()->Play("Idle");
    }
};

TEST_F(AnimatorFixture, AHandlerMayChangeStateDuringAnEvent) {
    e.AddComponent<Switcher>();
    animator.Play("Fuse");
    // These 5 s would reach Explosion and Hidden if Fuse went on, so a single entry shows that the
    // switch dropped them.
    engine.Advance(100, 0.05f);
    ASSERT_EQ(log.events.size(), 1u);
    // Comparing just the prefix keeps the check independent of the frame in which rounded steps of
    // 0.05 reach 0.5 s.
    EXPECT_EQ(log.events[0].substr(0, 6), "Tick:1");
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

}  // namespace

TEST_F(AnimatorFixture, TracksDriveScaleAndRotationAndDisablingPutsThemBack) {
    Entity& child = engine.ActiveScene().CreateEntity("Glow", &e);
    child.GetTransform().SetLocalScale({2, 2, 1});
    AnimatorController c;
    c.entry = "Pulse";
    AnimatorController::State pulse{"Pulse", 1, true, "", {}};
    // A track names its target, with "" for the animator's own entity, and holds keys of time and
    // value. Scale values multiply the scale the target had before, so they are factors and not
    // absolute sizes.
    pulse.tracks = {{"Glow", AnimatorController::Track::Property::Scale, {{0, 1}, {0.5f, 1.5f}, {1, 1}}},
                    {"", AnimatorController::Track::Property::Rotation, {{0, 0}, {1, 90}}}};
    c.states = {pulse, {"Still", 1, false, "", {}}};
    c.triggers = {{"stop", "Still", {}}};
    animator.SetController(c);
    engine.Advance(2, 0.125f);  // 0.25 s
    // A quarter second is halfway between the keys 1 and 1.5, giving 1.25 times the original 2.
    // The z scale stays at 1, so the factor does not apply to depth.
    EXPECT_FLOAT_EQ(child.GetTransform().LocalScale().x, 2 * 1.25f);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalScale().z, 1.f);
    EXPECT_NEAR(e.GetTransform().LocalEulerAngles().z, 22.5f, 1e-3f);
    animator.SetTrigger("stop");  // a state without tracks puts the targets back
    engine.Frame(0.125f);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalScale().x, 2.f);
    animator.Play("Pulse");
    engine.Advance(2, 0.125f);
    animator.SetEnabled(false);
    // No frame runs after disabling, so the original values must be restored by SetEnabled itself.
    EXPECT_FLOAT_EQ(child.GetTransform().LocalScale().x, 2.f);
    EXPECT_NEAR(e.GetTransform().LocalEulerAngles().z, 0.f, 1e-3f);
}
