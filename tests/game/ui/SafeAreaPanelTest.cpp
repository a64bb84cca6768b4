/*
 * Checks how a panel turns the screen's safe area insets into the anchors of its rectangle. Each
 * calculator on the panel contributes the insets of the sides it is set to, and the panel adds
 * them up as fractions of the screen size. The tests set size and insets through global state,
 * build a panel in a bare scene and compare anchors, first at the start, then after a turn, and
 * finally for a panel with no rectangle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "game/ui/UISafeAreaNotchCalculator.h"
#include "game/ui/UISafeAreaPanel.h"
#include "tests/engine/ui/ScreenRestore.h"

namespace {

using wrenfield::tools::ui::ESafeAreaSide;
using wrenfield::tools::ui::UISafeAreaNotchCalculator;
using wrenfield::tools::ui::UISafeAreaPanel;

class SafeAreaPanel : public ::testing::Test {
protected:
    // A panel with one notch calculator per side set.
    UISafeAreaPanel& MakePanel(std::initializer_list<ESafeAreaSide> calculators) {
        eng::Entity& e = scene.CreateEntity("Panel");
        rect = &e.AddComponent<eng::ui::RectTransform>();
        // Built apart from the entity, so its list of calculators is filled before Attach puts it
        // to work.
        auto panel = std::make_unique<UISafeAreaPanel>();
        for (ESafeAreaSide sides : calculators) {
            auto& calc = e.AddComponent<UISafeAreaNotchCalculator>();
            calc._sides = sides;
            panel->_calculators.emplace_back().Reset(&calc);
        }
        auto& ref = static_cast<UISafeAreaPanel&>(e.Attach(std::move(panel)));
        scene.RunStarts();
        return ref;
    }
    void ExpectAnchors(eng::Vec2 min, eng::Vec2 max) {
        EXPECT_FLOAT_EQ(rect->anchorMin.x, min.x);
        EXPECT_FLOAT_EQ(rect->anchorMin.y, min.y);
        EXPECT_FLOAT_EQ(rect->anchorMax.x, max.x);
        EXPECT_FLOAT_EQ(rect->anchorMax.y, max.y);
    }

    // Declared first and so destroyed last, after the scene and its panels are gone.
    ScreenRestore restore;
    eng::Scene scene{"SafeArea"};
    eng::ui::RectTransform* rect = nullptr;
};

TEST_F(SafeAreaPanel, AnchorsFollowTheCalculatorsInsets) {
    eng::gfx::Screen::SetSize(1080, 2340);
    // The order is left, bottom, right, top, as the expected anchors of the ALL case show.
    eng::ui::SafeArea::SetInsets(30, 40, 20, 90);
    const struct {
        std::initializer_list<ESafeAreaSide> calculators;
        eng::Vec2 min, max;
    } cases[] = {
        {{}, {0, 0}, {1, 1}},
        {{ESafeAreaSide::TOP}, {0, 0}, {1, 2250.f / 2340}},
        {{ESafeAreaSide::ALL}, {30.f / 1080, 40.f / 2340}, {1 - 20.f / 1080, 1 - 90.f / 2340}},
        // Two calculators add up: the top inset twice, the bottom once.
        {{ESafeAreaSide::TOP, static_cast<ESafeAreaSide>(static_cast<int>(ESafeAreaSide::TOP) | static_cast<int>(ESafeAreaSide::BOTTOM))},
         {0, 40.f / 2340},
         {1, 1 - 180.f / 2340}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calculators.size());
        // Removes the panel of the previous case; rect is then pointed at the new one by
        // MakePanel.
        scene.Clear();
        MakePanel(c.calculators);
        // For TOP alone the upper anchor is (2340 - 90) / 2340, about 0.962; with the top counted
        // twice it is (2340 - 180) / 2340, about 0.923.
        ExpectAnchors(c.min, c.max);
    }
}

TEST_F(SafeAreaPanel, ATurnOrResizeReappliesOnTheNextFrame) {
    eng::gfx::Screen::SetSize(1080, 2340);
    eng::ui::SafeArea::SetInsets(0, 0, 0, 90);
    MakePanel({ESafeAreaSide::TOP});
    ExpectAnchors({0, 0}, {1, 2250.f / 2340});

    eng::gfx::Screen::SetSize(2340, 1080);  // turned: the notch is now on the left
    eng::ui::SafeArea::SetInsets(90, 0, 0, 0);
    ExpectAnchors({0, 0}, {1, 2250.f / 2340});  // nothing until the frame runs
    scene.RunUpdate(0.016f);
    // The top inset is now 0, so the anchor returns to 1. The 90 on the left is ignored, otherwise
    // the lower x would be 90 / 2340.
    ExpectAnchors({0, 0}, {1, 1});  // the calculator only keeps the top clear
}

TEST_F(SafeAreaPanel, WithoutARectangleThePanelLogsAndGoes) {
    eng::LogCapture log;
    eng::Entity& e = scene.CreateEntity("Loose");
    e.AddComponent<UISafeAreaPanel>();
    EXPECT_TRUE(log.HasError("Cannot apply safe area - no RectTransform found on Loose"));
    // The entity is marked for destruction and not yet deleted, which is why it can still be asked
    // here.
    EXPECT_TRUE(e.PendingDestroy());
}

}  // namespace
