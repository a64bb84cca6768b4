// The settings on the real game scene: the heads-up button that fades with the first touch, the panel's
// switches reaching the stored settings and the sound and haptic services, the connections of each
// opening, the consent button and the danger warning stepping aside behind the panel.
#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/SettingsData.h"
#include "game/level/ChunkInfo.h"
#include "game/mechanics/TutorDanger.h"
#include "game/services/HapticService.h"
#include "game/services/HapticServiceAndroid.h"
#include "game/services/SoundsManager.h"
#include "game/ui/BackgroundClickHandler.h"
#include "game/ui/GdprButton.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/SettingsPanel.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// Works the settings through pointer input at the centres of the real buttons, so hit testing and
// click wiring are covered together with the result. Open taps the heads-up button, and the tests
// then tap inside the panel and read the outcome in several places: the player data, the key-value
// store, the services and the animators. The same panel is opened repeatedly in one scene, because
// its listeners must be connected on opening and dropped on closing.
class Settings : public ScreensScene {
protected:
    static constexpr const char* LassoLevel = R"({"levels":[{"lasso":"L1","borders":["B4"]}]})";

    SettingsButton& Button() { return *Ui().settingsButton; }
    SettingsPanel& Panel() { return *Ui().settingsPanel; }
    SettingsData& Stored() { return GameData::Inst().GetSettings(); }
    void TapButton(eng::ui::Button* button) {
        // Stops the helper before the pointer is used; this form of assertion needs a function
        // returning void.
        ASSERT_NE(button, nullptr);
        Tap(*button->GetEntity().GetComponent<eng::ui::RectTransform>());
    }
    void Open() { TapButton(Button().btn.Get()); }
    void TouchDown(const char* root, const char* surface) {
        eng::Entity* area = engine.ActiveScene().Find(root)->FindChild(surface);
        const eng::Vec2 at = area->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
        systems.Input().Feed({eng::input::PointerEvent::Phase::Down, 0, at});
        engine.Advance(1);
        // Releases as well, one frame after the press, so no pointer is left down for the next
        // step.
        systems.Input().Feed({eng::input::PointerEvent::Phase::Up, 0, at});
        engine.Advance(1);
    }
    float Alpha() { return Button().image->color.a; }
};

TEST_F(Settings, TheButtonFadesAtTheTouchDownAndComesBackAtTheNextDraw) {
    StartLevel(R"({"levels":[{"borders":["B5","B6"]}]})");
    ASSERT_TRUE(Button().IsShown());
    EXPECT_TRUE(Button().GetEntity().ActiveInHierarchy());
    TouchDown("Lines", "DrawSurface");
    // The button counts as hidden as soon as it begins to fade, while its entity stays active
    // until the fade has ended.
    EXPECT_FALSE(Button().IsShown());
    engine.Advance(8);
    EXPECT_FALSE(Button().GetEntity().ActiveSelf()) << "gone once faded";
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    Session().SetBorderPhaseState(BorderPhaseState::BallsFalling);
    // Falling balls do not bring the button back; the return to Draw does.
    EXPECT_FALSE(Button().GetEntity().ActiveSelf());
    // The next stage waits for its drawing.
    Session().SetBorderPhaseState(BorderPhaseState::Draw);
    // The entity is active again at once, within the state change; the opacity needs the frames
    // that follow.
    EXPECT_TRUE(Button().GetEntity().ActiveSelf());
    engine.Advance(8);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    // And it fades again at that stage's first touch.
    TouchDown("Lines", "DrawSurface");
    EXPECT_FALSE(Button().IsShown());

    StartLevel(LassoLevel);
    ASSERT_TRUE(Button().IsShown());
    // This level begins with a lasso, so the first touch lands on another surface and has to hide
    // the button too.
    TouchDown("Lasso", "LassoDraw");
    EXPECT_FALSE(Button().IsShown());
}

TEST_F(Settings, TheSwitchesReachTheStoreAndTheServicesOncePerTapOverReopenings) {
    StartLevel(LassoLevel);
    // The rounds below build on this start: sound goes on, off, on, off and haptics off, on, off,
    // on.
    ASSERT_TRUE(Stored().IsSoundOn());
    ASSERT_FALSE(Stored().IsHapticOn());
    auto* soundAnimator = Panel().soundButton->GetComponent<eng::gfx::Animator>();
    auto* hapticAnimator = Panel().hapticButton->GetComponent<eng::gfx::Animator>();
    for (int round = 0; round < 3; ++round) {
        Open();
        ASSERT_TRUE(Panel().IsShown()) << "round " << round;
        // Read anew in each round, since the previous one flipped both settings.
        const bool sound = Stored().IsSoundOn();
        const bool haptic = Stored().IsHapticOn();
        EXPECT_EQ(soundAnimator->GetBool(SettingsPanel::ON), sound);
        EXPECT_EQ(hapticAnimator->GetBool(SettingsPanel::ON), haptic);
        TapButton(Panel().soundButton.Get());
        TapButton(Panel().hapticButton.Get());
        // A listener left over from an earlier opening would flip the value twice per tap and
        // bring it back to where it was, which fails here from the second round on.
        EXPECT_EQ(Stored().IsSoundOn(), !sound) << "round " << round;
        EXPECT_EQ(Stored().IsHapticOn(), !haptic) << "round " << round;
        // The store holds the new value as 1 or 0; the default of -1 would reveal a setting that
        // was never written.
        EXPECT_EQ(store.GetInt("SettingsSoundOn", -1), sound ? 0 : 1);
        EXPECT_EQ(store.GetInt("SettingsHapticOn", -1), haptic ? 0 : 1);
        EXPECT_EQ(SoundsManager::IsSound(), !sound);
        // The cast gives null for any other kind of haptic service, so the Android one must be
        // current exactly when haptics are on.
        EXPECT_EQ(dynamic_cast<HapticServiceAndroid*>(HapticService::GetCurrentHaptic()) != nullptr, !haptic);
        EXPECT_EQ(soundAnimator->GetBool(SettingsPanel::ON), !sound);
        // Closed by the button, then by a tap beside the window.
        if (round % 2 == 0) {
            TapButton(Panel().closeButton.Get());
        } else {
            auto& back = *Panel().backgroundClickHandler->GetEntity().GetComponent<eng::ui::RectTransform>();
            // 20 units in from the lowest corner of the background, which is clear of the window
            // in the middle.
            const eng::Vec2 corner = back.ScreenRect().min + eng::Vec2{20, 20};
            systems.Input().Feed({eng::input::PointerEvent::Phase::Down, 0, corner});
            engine.Advance(1);
            systems.Input().Feed({eng::input::PointerEvent::Phase::Up, 0, corner});
            engine.Advance(1);
        }
        EXPECT_FALSE(Panel().IsShown());
        EXPECT_FALSE(Panel().GetEntity().ActiveSelf());
    }
    // Closed, the switches are not connected.
    Panel().soundButton->OnClick.Invoke();
    // Three flips have left the sound off, so a listener still connected would have turned it on.
    EXPECT_FALSE(Stored().IsSoundOn());
    // The choice outlives the scene and the player data.
    StartLevel(LassoLevel);
    // A fresh start of the level must show the same choice: sound off and haptics on, the reverse
    // of the initial values.
    EXPECT_FALSE(Stored().IsSoundOn());
    EXPECT_TRUE(Stored().IsHapticOn());
}

TEST_F(Settings, TheConsentButtonShowsOnlyWhereConsentRulesApply) {
    for (bool applies : {false, true}) {
        // Set before the level starts, so the scene is built with the answer already known.
        sdk.SetConsentApplicable(applies);
        StartLevel(LassoLevel);
        Open();
        GdprButton& gdpr = *Panel().gdprButton;
        EXPECT_EQ(gdpr.GetEntity().ActiveInHierarchy(), applies);
        if (!applies) continue;
        // Drops the calls made while loading and opening, so that the count covers the tap alone.
        sdk.ClearCalls();
        TapButton(gdpr.button.Get());
        int revoked = 0;
        for (const auto& call : sdk.GetCalls()) revoked += call.name == "RevokeConsent";
        EXPECT_EQ(revoked, 1);
    }
}

TEST_F(Settings, TheDangerWarningStepsAsideWhileThePanelIsOpen) {
    StartLevel(R"({"levels":[{"borders":["B9"]}]})");
    Chunk* chunk = Level().GetChunkInfo(0).GetChunk();
    TutorDanger& danger = *chunk->GetBehaviour().GetEntity().GetComponentInChildren<TutorDanger>(true);
    ASSERT_TRUE(danger.IsActive());
    Open();
    // Opening the panel switches off the warning's entity without ending the warning, so closing
    // the panel brings it back still active.
    EXPECT_FALSE(danger.GetEntity().ActiveSelf());
    TapButton(Panel().closeButton.Get());
    EXPECT_TRUE(danger.GetEntity().ActiveSelf());
    EXPECT_TRUE(danger.IsActive());
}

}  // namespace
}  // namespace game::test
