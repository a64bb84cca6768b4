// The testers' overlay on the real game scene: moving between levels, the level field, the heads-up
// toggle, the hand cursor switch, unlocking every style, the balls label and the hidden gesture.
#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/BallData.h"
#include "game/data/BallsData.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "game/ui/ChromaKey.h"
#include "game/ui/DebugGesture.h"
#include "game/ui/DebugPanel.h"
#include "game/ui/DebugSettings.h"
#include "game/ui/DebugUI.h"
#include "game/ui/FailPanel.h"
#include "game/ui/UISafeAreaPanel.h"
#include "game/ui/DrawHand.h"
#include "tests/game/ui/BundledBallStyles.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// The fixture loads the bundled ball styles, starts a level and works the overlay's buttons mostly
// by invoking their click events, with real taps for the corner gesture. Results are read from the
// session, the prefs store, the scene and the reports. A reload replaces the manager, so the
// helpers fetch the current objects on each call.
class DebugTools : public ScreensScene {
protected:
    // The constructor runs before the test body, so the styles are in place before a level is
    // started.
    DebugTools() { GameData::SetBallStyles(BundledBallStyles()); }

    // One border stage in each level. Indexes run from 0 to 7 while the level field counts from 1.
    static constexpr const char* EightLevels =
        R"({"levels":[{"borders":["B4"]},{"borders":["B2"]},{"borders":["B4"]},{"borders":["B2"]},)"
        R"({"borders":["B4"]},{"borders":["B2"]},{"borders":["B5"]},{"borders":["B4"]}]})";

    DebugUI& Debug() { return *Ui().debugUI; }
    // Runs the click handlers directly, with no pointer or raycast, so the button's place and
    // whatever is drawn over it play no part. The assertion leaves only this helper, not the test
    // that called it.
    void Click(const eng::Ref<eng::ui::Button>& button) {
        ASSERT_TRUE(button);
        button->OnClick.Invoke();
    }
    // Presses a button and waits for the reload it asks for; false when none came.
    bool ClickAndReload(const eng::Ref<eng::ui::Button>& button) {
        // The id must be read before the click, because Reloaded needs the old manager's id to
        // tell the new one from it.
        const std::uint64_t before = Manager().InstanceId();
        Click(button);
        return Reloaded(before);
    }
};

TEST_F(DebugTools, PrevAndNextLevelMoveTheIndexNeverBelowZeroAndRestart) {
    StartLevel(EightLevels);
    // At index 0 there is nothing before, so the index stays at 0, but the level is still
    // restarted and reported.
    ASSERT_TRUE(ClickAndReload(Debug().btnPrevLevel));
    EXPECT_EQ(Session().GetLevelIndex(), 0);
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 0);
    EXPECT_EQ(*reports, (std::vector<std::string>{"restart 1"}));
    // From here the index goes 0, 1, 2 and back to 1, each step read after its reload.
    ASSERT_TRUE(ClickAndReload(Debug().btnNextLevel));
    EXPECT_EQ(Session().GetLevelIndex(), 1);
    ASSERT_TRUE(ClickAndReload(Debug().btnNextLevel));
    EXPECT_EQ(Session().GetLevelIndex(), 2);
    ASSERT_TRUE(ClickAndReload(Debug().btnPrevLevel));
    EXPECT_EQ(Session().GetLevelIndex(), 1);
}

TEST_F(DebugTools, TheLevelFieldLoadsADecimalLevelNumberAndIgnoresTheRest) {
    StartLevel(EightLevels, 2);
    Click(Debug().btnDebugPanel);
    EXPECT_TRUE(Debug().debugPanel->GetEntity().ActiveSelf());
    // The field shows the number and not the index: index 2 is level 3.
    EXPECT_EQ(Debug().inputLevelNumber->text, "3");
    // The whole text has to be a number of 1 or more: "7x" is refused although it begins with a
    // digit, and "0" because numbering starts at 1. After each refusal the manager is the same and
    // the index is still 2.
    for (const char* bad : {"abc", "", "7x", "-2", "0"}) {
        Debug().inputLevelNumber->text = bad;
        const std::uint64_t before = Manager().InstanceId();
        Click(Debug().btnSetLevel);
        EXPECT_FALSE(Reloaded(before)) << bad;
        EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 2) << bad;
    }
    // Number 7 loads index 6, the reverse of the step that showed index 2 as "3".
    Debug().inputLevelNumber->text = "7";
    ASSERT_TRUE(ClickAndReload(Debug().btnSetLevel));
    EXPECT_EQ(Session().GetLevelIndex(), 6);
}

TEST_F(DebugTools, TheUiToggleHidesThenShowsTheHeadsUpParts) {
    StartLevel(EightLevels);
    DebugUI& debug = Debug();
    // The pointers are taken once and used across both clicks, which is possible because the
    // toggle does not reload the level.
    const eng::Entity* parts[] = {debug.btnRestart.Get(), debug.linesCounter.Get(), debug.levelHolder.Get()};
    for (const eng::Entity* part : parts) ASSERT_TRUE(part && part->ActiveSelf());
    Click(debug.btnToggleUI);
    for (const eng::Entity* part : parts) EXPECT_FALSE(part->ActiveSelf()) << part->Name();
    Click(debug.btnToggleUI);
    for (const eng::Entity* part : parts) EXPECT_TRUE(part->ActiveSelf()) << part->Name();
}

TEST_F(DebugTools, UnlockAllOwnsEveryStyleAndTheHandSwitchIsKept) {
    StartLevel(EightLevels);
    BallsData& balls = GameData::Inst().GetBallsData();
    ASSERT_TRUE(balls.IsOnlyDefaultBallsUnlocked());
    // With only the default styles unlocked and more than ten in all, there are locked styles for
    // the button to work on.
    ASSERT_GT(balls.GetBalls().size(), 10u);
    // The selected ids are noted before the unlock, because unlocking must neither select a style
    // nor deselect one.
    std::vector<int> selected;
    for (const BallData* ball : balls.GetBalls())
        if (ball->GetState() == BallState::Selected) selected.push_back(ball->Id);
    // With an empty list the check that the selection survives would have nothing to look for.
    ASSERT_FALSE(selected.empty());
    Click(Debug().btnUnlockAllBalls);
    for (const BallData* ball : balls.GetBalls()) {
        EXPECT_NE(ball->GetState(), BallState::Locked) << ball->Id;
        const bool wasSelected = std::find(selected.begin(), selected.end(), ball->Id) != selected.end();
        EXPECT_EQ(ball->GetState() == BallState::Selected, wasSelected) << ball->Id;
    }
    EXPECT_FALSE(balls.IsOnlyDefaultBallsUnlocked());

    DrawHand& hand = *Debug().drawHand;
    EXPECT_FALSE(hand.GetEntity().ActiveSelf());
    Click(Debug().btnShowHand);
    EXPECT_TRUE(hand.GetEntity().ActiveSelf());
    // The fallback is the opposite of the expected value, 0 here and 1 at the end of the test, so
    // a key that was never written fails the check.
    EXPECT_EQ(store.GetInt(DebugUI::ShowHandDebug, 0), 1);
    StartLevel(EightLevels);
    // The hand is looked up again through Debug(), since the reference above belongs to the scene
    // before the restart.
    EXPECT_TRUE(Debug().drawHand->GetEntity().ActiveSelf()) << "kept over a reload";
    Click(Debug().btnShowHand);
    EXPECT_FALSE(Debug().drawHand->GetEntity().ActiveSelf());
    EXPECT_EQ(store.GetInt(DebugUI::ShowHandDebug, 1), 0);
}

// The chroma-key button blacks out the backdrop behind the stage (no texture), keeps the switch over a
// reload, and the shared material is left clean when the key goes away.
TEST_F(DebugTools, TheChromaKeyButtonBlacksOutTheBackdropAndTheSwitchIsKept) {
    // A textured look for the backdrop, so that taking the texture away shows.
    eng::gfx::Material& backdrop = *eng::gfx::RenderAssets::LoadMaterial("Materials/Backdrop");
    eng::ui::Sprite* texture = eng::ui::Sprite::Load("Textures/Backdrop");
    ASSERT_NE(texture, nullptr);
    backdrop.SetMainTexture(texture);
    // The colour is noted before the key is switched on; it is what the material has to return to
    // later.
    const eng::Color base = backdrop.GetColor(ChromaKey::LightColor);
    StartLevel(EightLevels);
    ASSERT_TRUE(Debug().chromaKey);
    // Compares addresses: the key has to work on the very material held here, or the checks on
    // backdrop would say nothing about it.
    ASSERT_EQ(Debug().chromaKey->material.get(), &backdrop);
    ASSERT_TRUE(Debug().btnChromaKey->GetEntity().ActiveSelf());
    Click(Debug().btnChromaKey);
    EXPECT_EQ(backdrop.MainTexture(), nullptr);
    EXPECT_EQ(backdrop.GetColor(ChromaKey::LightColor), (eng::Color{0, 0, 0, 1}));
    EXPECT_EQ(store.GetInt(ChromaKey::ChromaKeyDebug, 0), 1);
    StartLevel(EightLevels);
    EXPECT_EQ(backdrop.GetColor(ChromaKey::LightColor), (eng::Color{0, 0, 0, 1})) << "kept over a reload";
    // Deactivating the key gives the material its texture and colour back while the stored switch
    // stays on.
    Debug().chromaKey->GetEntity().SetActive(false);
    EXPECT_EQ(backdrop.MainTexture(), texture);
    EXPECT_EQ(backdrop.GetColor(ChromaKey::LightColor), base);
    Debug().chromaKey->GetEntity().SetActive(true);
    // The switch is still on from the first click, so this click turns it off, and the texture and
    // colour are back without deactivating anything.
    Click(Debug().btnChromaKey);
    EXPECT_EQ(store.GetInt(ChromaKey::ChromaKeyDebug, 1), 0);
    EXPECT_EQ(backdrop.MainTexture(), texture);
    EXPECT_EQ(backdrop.GetColor(ChromaKey::LightColor), base);
    // The texture was put on by this test and the material is shared, so it is taken off before
    // other tests use it.
    backdrop.SetMainTexture(nullptr);
}

TEST_F(DebugTools, TheBallsLabelCountsTheBallsInPlay) {
    StartLevel(EightLevels);
    Debug().GetEntity().SetActive(true);
    engine.Advance(2);
    // The count is taken after the frames have run, and none runs between it and the label check,
    // so both speak of the same moment.
    const int balls = Manager().GetBallsManager()->GetActiveBallsAmount();
    // Without balls in play, "Balls: 0" would pass and show nothing.
    ASSERT_GT(balls, 0);
    EXPECT_EQ(Debug().labelActiveBalls->text, "Balls: " + std::to_string(balls));
}

TEST_F(DebugTools, FiveQuickTapsOnTheCornerSwitchTheOverlay) {
    StartLevel(EightLevels);
    eng::Entity& corner = *engine.ActiveScene().Find("Debug")->FindChild("Corner");
    eng::Entity& overlay = Debug().GetEntity();
    // The starting state is noted, not assumed: the gesture is a toggle, so the checks compare
    // with this value and its opposite.
    const bool before = overlay.ActiveSelf();
    auto& rect = *corner.GetComponent<eng::ui::RectTransform>();
    // One tap short of the gesture must change nothing; the next one completes it.
    for (int i = 0; i < DebugGesture::Taps - 1; ++i) Tap(rect);
    EXPECT_EQ(overlay.ActiveSelf(), before);
    Tap(rect);
    EXPECT_EQ(overlay.ActiveSelf(), !before);
    // Taps spread out over more than the window do not count together.
    for (int i = 0; i < DebugGesture::Taps; ++i) {
        Tap(rect);
        engine.Advance(40);
    }
    // As many taps as the gesture needs were made again, so had they counted together the overlay
    // would be back at its first state.
    EXPECT_EQ(overlay.ActiveSelf(), !before);
}

TEST_F(DebugTools, TheSimulatedNotchMovesTheHudAndTheScreensClearOfIt) {
    StartLevel(EightLevels);
    DebugSettings* settings = DebugSettings::Inst();
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->DebugIphoneNotch);
    const eng::Vec2 screen = eng::gfx::Screen::Size();
    ASSERT_GT(screen.y, 0.f);
    // Two safe areas are followed, the one of the heads-up display and the one of the fail panel,
    // so that the setting is seen to reach both.
    auto* hud = engine.ActiveScene().Find("HUD")->FindChild("SafeArea")->GetComponent<eng::ui::RectTransform>();
    auto* fail = Ui().failPanel->GetEntity().FindChild("SafeArea")->GetComponent<eng::ui::RectTransform>();
    auto& restart = *Ui().btnRestart->GetEntity().GetComponent<eng::ui::RectTransform>();
    const float restartTop = restart.ScreenRect().min.y;
    EXPECT_EQ(hud->anchorMin, (eng::Vec2{0, 0}));
    EXPECT_EQ(hud->anchorMax, (eng::Vec2{1, 1}));

    settings->SetDebugIphoneNotch(true);
    // The fail panel is hidden during play, so it is made active before the frame in which both
    // areas are measured.
    Ui().failPanel->GetEntity().SetActive(true);
    engine.Advance(1);
    for (const eng::ui::RectTransform* rect : {hud, fail}) {
        // Anchors are fractions measured up from the bottom, so the top inset lowers anchorMax.y
        // and the bottom inset raises anchorMin.y. The width keeps its full range from 0 to 1.
        EXPECT_NEAR(rect->anchorMax.y, 1 - DebugSettings::NotchTop, 1e-4f) << rect->GetEntity().Parent()->Name();
        EXPECT_NEAR(rect->anchorMin.y, DebugSettings::NotchBottom, 1e-4f);
        EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.f);
        EXPECT_FLOAT_EQ(rect->anchorMax.x, 1.f);
    }
    // Screen rectangles run downward in pixels, so the button moves by the inset times the screen
    // height. If NotchTop were 0.05, a height of 1920 would give 96 pixels.
    EXPECT_NEAR(restart.ScreenRect().min.y, restartTop + DebugSettings::NotchTop * screen.y, 1.f);
    EXPECT_TRUE(engine.ActiveScene().Find("DebugNotch")->FindChild("Notch")->ActiveSelf());

    // Switching off has to undo the shift fully, and it also leaves the shared settings as the
    // test found them.
    settings->SetDebugIphoneNotch(false);
    engine.Advance(1);
    EXPECT_EQ(hud->anchorMax, (eng::Vec2{1, 1}));
    EXPECT_NEAR(restart.ScreenRect().min.y, restartTop, 1e-3f);
}

}  // namespace
}  // namespace game::test
