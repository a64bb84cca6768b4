/*
 * Keeps a UI rectangle inside the safe part of the screen by setting its anchors. Refresh runs
 * each frame and is cheap unless the size, the orientation or a calculator reports a change. It
 * then sums the insets, applies them and tells the calculators that their request was met.
 */
#include "game/ui/UISafeAreaPanel.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace wrenfield::tools::ui {

void UISafeAreaPanel::OnCreate() {
    _rectTransform.Reset(GetComponent<eng::ui::RectTransform>());
    // Without a rectangle the whole entity is destroyed; Refresh checks the reference again, so a
    // call before that takes effect does nothing.
    if (!_rectTransform) {
        eng::Log::Error("Cannot apply safe area - no RectTransform found on " + GetEntity().Name());
        GetScene().Destroy(GetEntity());
    }
}

// A square screen counts as portrait. AutoRotation is never returned, so as the initial value of
// _lastOrientation it makes the first check report a change.
UISafeAreaPanel::Orientation UISafeAreaPanel::CurrentOrientation(eng::Vec2 screenSize) {
    return screenSize.x > screenSize.y ? Orientation::Landscape : Orientation::Portrait;
}

void UISafeAreaPanel::Refresh(bool force) {
    if (!_rectTransform) return;
    const eng::Vec2 screenSize{static_cast<float>(eng::gfx::Screen::Width()),
                               static_cast<float>(eng::gfx::Screen::Height())};
    if (!NeedUpdate(screenSize, force)) return;
    _lastScreenSize = screenSize;
    _lastOrientation = CurrentOrientation(screenSize);
    ApplySafeArea(screenSize, GetSafeAreaRect(screenSize));
    // Comes after the insets were read, since it marks the calculators' requests as handled.
    SetAsUpdated();
}

bool UISafeAreaPanel::NeedUpdate(eng::Vec2 screenSize, bool force) const {
    if (force || screenSize.x != _lastScreenSize.x || screenSize.y != _lastScreenSize.y ||
        CurrentOrientation(screenSize) != _lastOrientation)
        return true;
    for (const auto& calculator : _calculators)
        if (calculator && calculator->NeedUpdate()) return true;
    return false;
}

// Offsets hold left, bottom, right and top fractions. On a 1000 pixel wide screen, 0.05 on the
// left and 0.05 on the right give x = 50 and width = 950 - 50 = 900.
eng::ui::PixelRect UISafeAreaPanel::GetSafeAreaRect(eng::Vec2 screenSize) {
    float x = 0, y = 0, right = 1, top = 1;
    for (const auto& calculator : _calculators) {
        if (!calculator) continue;
        const SafeAreaOffsets offsets = calculator->GetSafeAreaOffsets(screenSize);
        x += offsets.x;
        y += offsets.y;
        right -= offsets.z;
        top -= offsets.w;
    }
    return {x * screenSize.x, y * screenSize.y, right * screenSize.x - x * screenSize.x,
            top * screenSize.y - y * screenSize.y};
}

void UISafeAreaPanel::SetAsUpdated() {
    for (const auto& calculator : _calculators)
        if (calculator) calculator->SetAsUpdated();
}

void UISafeAreaPanel::ApplySafeArea(eng::Vec2 screenSize, eng::ui::PixelRect rect) {
    _lastSafeArea = rect;
    if (screenSize.x <= 0 || screenSize.y <= 0) return;
    const eng::Vec2 anchorMin{rect.x / screenSize.x, rect.y / screenSize.y};
    const eng::Vec2 anchorMax{(rect.x + rect.width) / screenSize.x, (rect.y + rect.height) / screenSize.y};
    // A negative anchor leaves the previous anchors in place.
    if (anchorMin.x < 0 || anchorMin.y < 0 || anchorMax.x < 0 || anchorMax.y < 0) return;
    _rectTransform->anchorMin = anchorMin;
    _rectTransform->anchorMax = anchorMax;
}

}  // namespace wrenfield::tools::ui
