/*
 * Turns the notch switch of one registered settings component into simulated safe-area insets.
 * Creation, SetDebugIphoneNotch and a resize while the switch is on lead to ApplyNotch, which
 * places the drawn notch, sets or clears the insets and then refreshes the panels. _applied
 * records that the insets came from here, so they are cleared only in that case.
 */
#include "game/ui/DebugSettings.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "game/ui/UISafeAreaPanel.h"

namespace game {

namespace {
eng::Ref<DebugSettings> g_registered;
}

DebugSettings* DebugSettings::Inst() { return g_registered.Get(); }

void DebugSettings::Init() {
    if (!g_registered) g_registered.Reset(this);
}

void DebugSettings::OnCreate() {
    // Unset, the variable leaves the authored value alone; set to anything but "1", it switches
    // the notch off.
    if (const char* value = std::getenv("LASSODROP_DEBUG_NOTCH")) DebugIphoneNotch = std::string(value) == "1";
    Init();
    ApplyNotch();
}

void DebugSettings::Update(float) {
    const eng::Vec2 size = eng::gfx::Screen::Size();
    // The insets are in pixels, so those computed for the old size no longer fit.
    if (DebugIphoneNotch && size != _appliedFor) ApplyNotch();
}

void DebugSettings::OnDestroy() {
    if (_applied) eng::ui::SafeArea::ClearInsets();
    if (g_registered.Get() == this) g_registered.Reset(nullptr);
}

void DebugSettings::SetDebugIphoneNotch(bool on) {
    DebugIphoneNotch = on;
    ApplyNotch();
}

void DebugSettings::ApplyNotch() {
    const eng::Vec2 size = eng::gfx::Screen::Size();
    _appliedFor = size;
    if (auto* n = notch.Get()) {
        n->GetEntity().SetActive(DebugIphoneNotch);
        n->anchorMin = {0.3f, 1.f - NotchTop};
        n->anchorMax = {0.7f, 1.f};
    }
    if (DebugIphoneNotch) {
        // On a screen 1218 pixels high this gives 51 at the bottom and 66 at the top.
        eng::ui::SafeArea::SetInsets(0, NotchBottom * size.y, 0, NotchTop * size.y);
        _applied = true;
    } else if (_applied) {
        eng::ui::SafeArea::ClearInsets();
        _applied = false;
    } else {
        // No inset was set or cleared, so the panels have nothing to fit to.
        return;
    }
    // The panels look at the screen's size and turn, not at its safe area: have them fit again.
    if (!Created()) return;
    std::vector<wrenfield::tools::ui::UISafeAreaPanel*> panels;
    for (eng::Entity* root : GetScene().Roots()) {
        panels.clear();
        root->GetComponentsInChildren(panels);
        for (auto* panel : panels) panel->Refresh(true);
    }
}

}  // namespace game
