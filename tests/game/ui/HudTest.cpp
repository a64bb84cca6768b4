// The heads-up display on real levels: the skip button's states, the fade that takes every pointer
// above the screens, and a button whose content sinks while pressed.
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/FadeManager.h"
#include "game/ui/ButtonWithPressedContentOffset.h"
#include "game/ui/FailPanel.h"
#include "game/ui/RewardedButtonHandler.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// The fixture puts the session, the fade or a pointer into a given state on a real level and looks
// at what the heads-up display makes of it. Phase states are set directly, without playing a
// stage, while the fade tests raycast at a button's centre to learn what would receive a touch
// there.
class Hud : public ScreensScene {
protected:
    static constexpr const char* LassoThenBorder = R"({"levels":[{"lasso":"L1","borders":["B4"]}]})";
    // Here the lasso is the last stage, whereas in LassoThenBorder a border stage still follows.
    static constexpr const char* LassoOnly = R"({"levels":[{"lasso":"L3"}]})";
    eng::Entity& SkipButton() { return Ui().btnSkip->GetEntity(); }
};

TEST_F(Hud, TheSkipButtonFollowsTheAttemptFromTheFirstTouch) {
    // Lasso and border states are separate enums, so a row keeps its state as an int and the phase
    // tells which enum to cast it back to.
    enum class Phase { Lasso, Border };
    struct Row {
        const char* level;
        Phase phase;
        int state;
        bool shown;
    };
    // A successful lasso keeps the skip when a border stage follows and hides it when the level
    // ends there. A failure hides it in both phases.
    const Row rows[] = {
        {LassoThenBorder, Phase::Lasso, static_cast<int>(LassoPhaseState::Draw), true},
        {LassoThenBorder, Phase::Lasso, static_cast<int>(LassoPhaseState::Squeeze), true},
        {LassoThenBorder, Phase::Lasso, static_cast<int>(LassoPhaseState::Fail), false},
        {LassoThenBorder, Phase::Lasso, static_cast<int>(LassoPhaseState::Success), true},
        {LassoOnly, Phase::Lasso, static_cast<int>(LassoPhaseState::Success), false},
        {Hinge, Phase::Border, static_cast<int>(BorderPhaseState::Draw), true},
        {Hinge, Phase::Border, static_cast<int>(BorderPhaseState::BallsFalling), true},
        {Hinge, Phase::Border, static_cast<int>(BorderPhaseState::Fail), false},
        {Hinge, Phase::Border, static_cast<int>(BorderPhaseState::Success), false},
    };
    for (const Row& row : rows) {
        StartLevel(row.level);
        // Each row starts its own level, so the button is hidden again until the first input is
        // sent.
        EXPECT_FALSE(SkipButton().ActiveSelf());
        Session().SendInputEvent();
        if (row.phase == Phase::Lasso)
            Session().SetLassoPhaseState(static_cast<LassoPhaseState>(row.state));
        else
            Session().SetBorderPhaseState(static_cast<BorderPhaseState>(row.state));
        EXPECT_EQ(SkipButton().ActiveSelf(), row.shown) << row.level << " state " << row.state;
    }
}

TEST_F(Hud, AWatchedHudSkipLoadsTheNextLevel) {
    StartLevel(R"({"levels":[{"borders":["B4"]},{"borders":["B2"]}]})");
    Session().SendInputEvent();
    ASSERT_TRUE(SkipButton().ActiveSelf());
    const std::uint64_t before = Manager().InstanceId();
    // Runs the action behind the button directly; the ad is asked for at once and the level
    // changes only after it has closed.
    Ui().btnSkip->GetClickAction()();
    EXPECT_EQ(Calls("ShowRewarded", "ad_rewarded_skip_level_hud"), 1);
    engine.Advance(1);  // the ad closes
    ASSERT_TRUE(Reloaded(before));
    EXPECT_EQ(Session().GetLevelIndex(), 1);
    EXPECT_EQ(*reports, (std::vector<std::string>{"skip 1", "restart 1"}));
}

TEST_F(Hud, TheFadeTakesEveryPointerWhileItCatchesInput) {
    StartLevel(Hinge);
    eng::ui::Button& restart = *Ui().btnRestart;
    int clicks = 0;
    // The subscription has to be kept in a variable for as long as clicks are to be counted.
    auto counted = restart.OnClick.Subscribe([&] { ++clicks; });
    auto& rect = *restart.GetEntity().GetComponent<eng::ui::RectTransform>();
    FadeManager& fade = *Manager().fadeManager;
    // Opaque at the start until the fade-out begins: the start frame already let go.
    engine.Advance(40);
    fade.FadeIn({}, 0, 0.5f);
    // The fade panel must be the topmost hit at the button's centre as soon as the fade-in is
    // asked for, not once the screen is dark.
    EXPECT_EQ(systems.Ui().RaycastTopmost(rect.ScreenRect().Center()), &fade.fadePanel->GetEntity());
    Tap(rect);
    EXPECT_EQ(clicks, 0);
    // Input is let go when the fade-out starts: the tap right after it already reaches the button,
    // and the count goes from 0 to 1.
    fade.FadeOut(0.5f);
    Tap(rect);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Hud, TheFadeIsDrawnAboveTheScreens) {
    StartLevel(Hinge);
    LoseStage();
    // Long enough for the fail screen to come up after its delay.
    engine.Advance(70);
    FailPanel& panel = *Ui().failPanel;
    ASSERT_TRUE(panel.IsShown());
    auto& retry = *panel.btnRestart->GetEntity().GetComponent<eng::ui::RectTransform>();
    // First the retry button is shown to be reachable, so the second raycast proves that the fade,
    // and nothing else, has come in front of it.
    EXPECT_TRUE(systems.Ui().RaycastTopmost(retry.ScreenRect().Center())->IsDescendantOf(panel.GetEntity()));
    FadeManager& fade = *Manager().fadeManager;
    fade.FadeIn({}, 0, 0.5f);
    EXPECT_EQ(systems.Ui().RaycastTopmost(retry.ScreenRect().Center()), &fade.fadePanel->GetEntity());
}

TEST_F(Hud, APressedButtonSinksItsContent) {
    StartLevel(Hinge);
    LoseStage();
    engine.Advance(70);
    // The panel holds a plain button reference; the cast checks that the object behind it is the
    // kind with movable content.
    auto* button = dynamic_cast<ButtonWithPressedContentOffset*>(Ui().failPanel->btnRestart.Get());
    ASSERT_NE(button, nullptr);
    eng::ui::RectTransform& content = *button->content;
    const float rest = content.anchoredPosition.y;
    const eng::Vec2 at = button->GetEntity().GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
    // Only the Down is fed, so the button stays held while the offset is measured.
    systems.Input().Feed({eng::input::PointerEvent::Phase::Down, 0, at});
    engine.Advance(2);
    // Anchored positions grow upward, so sinking means 10 less: a rest position of 4 would become
    // -6.
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, rest - 10);
    // A cancelled pointer must bring the content back to rest too, without an ordinary release.
    systems.Input().Feed({eng::input::PointerEvent::Phase::Cancel, 0, at});
    engine.Advance(2);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, rest);
}

}  // namespace
}  // namespace game::test
