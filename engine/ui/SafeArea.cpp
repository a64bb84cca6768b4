/*
 * Converts between two views of the screen's safe area: the rendering side's rectangle from the
 * top-left with y down, and a rectangle or insets from the bottom-left with y up.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace eng::ui {

PixelRect SafeArea::Rect() {
    const Vec4 a = gfx::Screen::SafeArea();  // from the top-left
    const float h = static_cast<float>(gfx::Screen::Height());
    // With height 2340, a top of 100 and an area 2200 high, the bottom inset is 2340 - 2300 = 40.
    return {a.x, h - (a.y + a.w), a.z, a.w};
}

void SafeArea::SetInsets(float left, float bottom, float right, float top) {
    const float w = static_cast<float>(gfx::Screen::Width()), h = static_cast<float>(gfx::Screen::Height());
    left = std::clamp(left, 0.f, w);
    // Limited to what left leaves over, so that the two insets together never exceed the width.
    right = std::clamp(right, 0.f, w - left);
    top = std::clamp(top, 0.f, h);
    bottom = std::clamp(bottom, 0.f, h - top);
    gfx::Screen::SetSafeArea({left, top, w - left - right, h - top - bottom});
}

void SafeArea::ClearInsets() { gfx::Screen::ResetSafeArea(); }

}  // namespace eng::ui
