// Screen building blocks on a bare scene: the forced and faded show and hide of a screen, and the
// numbered reactions of an animation event receiver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/Entity.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/AnimationEventReceiver.h"
#include "game/ui/BaseScreen.h"

namespace game::test {
namespace {

// The members build the scene in the order they are declared: the engine and its systems first,
// then the root, then the canvas as its child, then the components on both. Reordering them would
// use an entity before it exists.
struct Screens : ::testing::Test {
    eng::Engine engine;
    eng::EngineSystems systems{engine};
    eng::Entity& root = engine.ActiveScene().CreateEntity("Screen");
    eng::Entity& canvas = engine.ActiveScene().CreateEntity("Canvas", &root);
    BaseScreen& screen = root.AddComponent<BaseScreen>();
    eng::ui::CanvasGroup& group = canvas.AddComponent<eng::ui::CanvasGroup>();
    std::vector<std::string> log;
    std::vector<eng::Subscription> subs;

    Screens() {
        // The screen is added by code and not loaded from content, so its canvas and group
        // references are filled in by hand before any test shows or hides it.
        screen._canvasObject = &canvas;
        screen._canvasGroup = &group;
        subs.push_back(screen.onBeforeShow.Subscribe([this] { log.push_back("before show"); }));
        subs.push_back(screen.onAfterShow.Subscribe([this] { log.push_back("after show"); }));
        subs.push_back(screen.onBeforeHide.Subscribe([this] { log.push_back("before hide"); }));
        // Notes the canvas state at the moment of the event, which lets a test prove that the
        // canvas was switched off before the event and not just by the end.
        subs.push_back(screen.onAfterHide.Subscribe([this] {
            log.push_back(std::string("after hide, canvas ") + (canvas.ActiveSelf() ? "on" : "off"));
        }));
    }
};

TEST_F(Screens, AForcedShowAnnouncesAndCallsBackAtOnce) {
    canvas.SetActive(false);
    group.alpha = 0;
    // No step of the engine follows, so everything expected below has to happen inside Show
    // itself, the callback last.
    screen.Show(true, [this] { log.push_back("callback"); });
    EXPECT_EQ(log, (std::vector<std::string>{"before show", "after show", "callback"}));
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_FLOAT_EQ(group.alpha, 1.f);
}

TEST_F(Screens, AFadedHideSwitchesTheCanvasOffBeforeItsLastEvent) {
    screen.Hide(false, [this] { log.push_back("callback"); });
    EXPECT_EQ(log, std::vector<std::string>{"before hide"});
    // A step is 1/60 s, so 15 steps are half of the fade. The 20 steps further down bring the
    // total to 35, about 0.58 s, which is past its end.
    engine.Advance(15);  // 0.25 s of 0.5
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_GT(group.alpha, 0.f);
    EXPECT_LT(group.alpha, 1.f);
    engine.Advance(20);
    EXPECT_EQ(log, (std::vector<std::string>{"before hide", "after hide, canvas off", "callback"}));
    EXPECT_FLOAT_EQ(group.alpha, 0.f);
}

TEST_F(Screens, AFadedShowWaitsItsDelay) {
    canvas.SetActive(false);
    group.alpha = 0;
    // The canvas comes on at once and only the alpha waits. The delay is 30 steps, so after 29 the
    // alpha is still 0; 61 steps in all leave room for the delay and the fade. The empty callback
    // must be accepted too.
    screen.Show(false, {}, 0.5f);
    EXPECT_TRUE(canvas.ActiveSelf());
    engine.Advance(29);
    EXPECT_FLOAT_EQ(group.alpha, 0.f);
    engine.Advance(32);
    EXPECT_EQ(log, (std::vector<std::string>{"before show", "after show"}));
}

TEST_F(Screens, AnAnimationEventOutsideTheReactionsDoesNothing) {
    eng::Entity& target = engine.ActiveScene().CreateEntity("Target");
    auto& receiver = root.AddComponent<AnimationEventReceiver>();
    // The only reaction, at index 0: it sets the target inactive. Index 1 is therefore out of
    // range and must neither change the target nor raise Triggered.
    receiver.OnTriggered.push_back({eng::Ref<eng::Entity>(&target), false});
    std::vector<int> triggered;
    auto sub = receiver.Triggered.Subscribe([&](int i) { triggered.push_back(i); });
    receiver.TriggerAnimationEvent(1);
    EXPECT_TRUE(target.ActiveSelf());
    EXPECT_TRUE(triggered.empty());
    // The same event arriving by its name, as from an animation clip; it has to reach the same
    // reaction and report its index.
    receiver.OnAnimationEvent("TriggerAnimationEvent", 0);
    EXPECT_FALSE(target.ActiveSelf());
    EXPECT_EQ(triggered, std::vector<int>{0});
}

}  // namespace
}  // namespace game::test
