/*
 * Drives synthetic pointer events through PointerInput and UiSystem on one engine and checks who
 * receives each tap: a button, a covering image or an object in the world. The fixture builds the
 * canvas, HUD and button and registers the UI as the input's raycaster. Each test then feeds a
 * press and a release, runs a frame and reads the click counter, or asks the UI directly what is
 * topmost at a point. Hit points are in screen pixels from the top left, while layout sizes are in
 * reference units, here twice as large.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/IColliderPointerHandler.h"
#include "engine/input/PointerInput.h"
#include "engine/input/WorldPicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "tests/engine/ui/ScreenRestore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace eng;
using namespace eng::ui;
using input::PointerEvent;

namespace {

// Counts the presses that get past the UI to an object in the world.
struct TapTarget : Component, input::IColliderPointerHandler {
    int presses = 0;
    void OnColliderPointerDown() override { ++presses; }
};

// Reports its target for whatever point is asked, so only the UI can keep a press from the world.
// The target has to be set before the first pick.
struct EverythingPicker : input::WorldPicker {
    Entity* target = nullptr;
    void Pick(Vec2, std::vector<Entity*>& out) override { out.push_back(target); }
};

// A portrait screen at half the reference size, a canvas and a HUD with a restart button at the top right.
class UiPointerTest : public ::testing::Test {
protected:
    UiPointerTest() {
        gfx::Screen::SetSize(540, 1170);
        engine.AddSystem(input);
        engine.AddSystem(ui);
        input.SetUiRaycaster(&ui);
        canvasEntity.AddComponent<Canvas>();
        canvasEntity.AddComponent<RectTransform>();

        hud.AddComponent<RectTransform>().Stretch();
        auto& rt = restart.AddComponent<RectTransform>();
        // Anchor and pivot share the top right corner, so anchoredPosition moves that corner: -40
        // units at scale 0.5 put it 20 px in from the right and top edges, at x 520, y 20.
        rt.anchorMin = rt.anchorMax = {1, 1};
        rt.pivot = {1, 1};
        rt.anchoredPosition = {-40, -40};
        rt.sizeDelta = {200, 120};  // 100 x 60 px: x 420..520, y 20..80 from the top
        restart.AddComponent<Image>();
        button = &restart.AddComponent<Button>();
        button->OnClick.Add([this] { ++clicks; });
        auto& label = restartLabel.AddComponent<RectTransform>();
        label.Stretch();
        restartLabel.AddComponent<Text>().text = "<b>Restart</b>";
    }

    // Taps at a screen point through raw pointer events.
    void Tap(Vec2 screen, Vec2 releaseAt = {-1, -1}) {
        // A negative x stands for "release where it was pressed", so a release beyond the left
        // screen edge can't be asked for.
        if (releaseAt.x < 0) releaseAt = screen;
        // Both events go into the same frame, so a tap never leaves the button visibly held
        // between frames.
        input.Feed({PointerEvent::Phase::Down, 0, screen});
        input.Feed({PointerEvent::Phase::Up, 0, releaseAt});
        engine.Frame(1.f / 60.f);
    }

    ScreenRestore restore;
    // Order matters from here on: the entity references below are initialised from the engine's
    // active scene, each parent before its child, and all exist before the constructor body adds
    // components to them.
    Engine engine;
    input::PointerInput input;
    UiSystem ui;
    Entity& canvasEntity = engine.ActiveScene().CreateEntity("Canvas");
    Entity& hud = engine.ActiveScene().CreateEntity("Hud", &canvasEntity);
    Entity& restart = engine.ActiveScene().CreateEntity("Restart", &hud);
    Entity& restartLabel = engine.ActiveScene().CreateEntity("Label", &restart);
    Button* button = nullptr;
    int clicks = 0;
};

// Centre of the button: halfway through x 420..520 and y 20..80.
const Vec2 OnRestart{470, 50};

}  // namespace

TEST_F(UiPointerTest, ButtonClickedThroughInjectedPointerEvents) {
    Tap(OnRestart);
    EXPECT_EQ(clicks, 1);
    Tap({400, 50});  // just left of it
    EXPECT_EQ(clicks, 1);
    Tap(OnRestart, {300, 600});  // slid off before lifting
    EXPECT_EQ(clicks, 1);
    Tap({518, 22});  // near its corner; the label (not a raycast target) is on top
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerTest, ButtonShowsItsPressedStateUntilRelease) {
    auto* image = restart.GetComponent<Image>();
    // Press and release are fed in separate frames here, because the held state can only be seen
    // in between; Tap would finish both at once.
    input.Feed({PointerEvent::Phase::Down, 0, OnRestart});
    engine.Frame(1.f / 60.f);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->Tint(), button->pressedColor);
    input.Feed({PointerEvent::Phase::Up, 0, OnRestart});
    engine.Frame(1.f / 60.f);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->Tint(), button->normalColor);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, CanvasGroupsGateClicksAndRaycastsAndMultiplyAlpha) {
    auto& group = hud.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    auto& inner = restart.AddComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    // The label has no group of its own; it takes 0.5 from Restart times 0.5 from Hud.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(restartLabel), 0.25f);
    EXPECT_FLOAT_EQ(restart.GetComponent<Image>()->EffectiveColor(CanvasGroup::GroupAlpha(restart)).a, 0.25f);

    group.interactable = false;
    Tap(OnRestart);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.RaycastTopmost(OnRestart), &restart) << "still blocks what is below";
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(restart.GetComponent<Image>()->Tint(), button->disabledColor);

    group.interactable = true;
    // Unlike interactable, this takes the button out of the raycast altogether, so the click is
    // lost because nothing is hit.
    group.blocksRaycasts = false;
    EXPECT_EQ(ui.RaycastTopmost(OnRestart), nullptr);
    Tap(OnRestart);
    EXPECT_EQ(clicks, 0);

    group.blocksRaycasts = true;
    Tap(OnRestart);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, FadeOverlayOnTopBlocksButtonsAndTheWorld) {
    Entity& fadeCanvas = engine.ActiveScene().CreateEntity("FadeCanvas");
    fadeCanvas.AddComponent<Canvas>().sortOrder = 10;
    Entity& fade = engine.ActiveScene().CreateEntity("Fade", &fadeCanvas);
    fade.AddComponent<RectTransform>().Stretch();
    auto& overlay = fade.AddComponent<Image>();
    // A fully transparent image still catches taps: what counts is raycastTarget, not the colour.
    overlay.color = Color::Clear();

    Entity& worldButton = engine.ActiveScene().CreateEntity("TapButton");
    auto& tap = worldButton.AddComponent<TapTarget>();
    EverythingPicker picker;
    picker.target = &worldButton;
    input.SetWorldPicker(&picker);

    Tap(OnRestart);
    // Outside the button, so only the overlay stands between this tap and the world object.
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(tap.presses, 0);

    overlay.raycastTarget = false;  // the fade has finished
    Tap(OnRestart);
    // The first tap stops at the button and this one finds no UI, which is why each counter ends
    // at exactly 1.
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tap.presses, 1);
    // The picker is local while the input belongs to the fixture, so the pointer is cleared before
    // it would dangle.
    input.SetWorldPicker(nullptr);
}

TEST_F(UiPointerTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
    Entity& cover = engine.ActiveScene().CreateEntity("Cover", &hud);  // after Restart: on top of it
    cover.AddComponent<RectTransform>().Stretch();
    cover.AddComponent<Image>();
    EXPECT_EQ(ui.RaycastTopmost(OnRestart), &cover);
    cover.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(ui.RaycastTopmost(OnRestart), &restart);

    Entity& low = engine.ActiveScene().CreateEntity("LowCanvas");
    low.AddComponent<Canvas>().sortOrder = -1;
    Entity& lowPanel = engine.ActiveScene().CreateEntity("Panel", &low);
    lowPanel.AddComponent<RectTransform>().Stretch();
    lowPanel.AddComponent<Image>();
    // This point is clear of the button, leaving the cover and the lower panel as the candidates.
    EXPECT_EQ(ui.RaycastTopmost({100, 100}), &cover) << "the HUD canvas draws over the lower one";
    // Switching off the HUD also takes its child, the cover, out of the raycast.
    hud.SetActive(false);
    EXPECT_EQ(ui.RaycastTopmost({100, 100}), &lowPanel);
}
