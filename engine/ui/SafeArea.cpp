#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/ui/Screen.h"

namespace eng::ui {

PixelRect SafeArea::Rect() {
    const Vec4 a = Screen::SafeArea();  // from the top-left
    const float h = static_cast<float>(Screen::Height());
    return {a.x, h - (a.y + a.w), a.z, a.w};
}

void SafeArea::SetInsets(float left, float bottom, float right, float top) {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    left = std::clamp(left, 0.f, w);
    right = std::clamp(right, 0.f, w - left);
    top = std::clamp(top, 0.f, h);
    bottom = std::clamp(bottom, 0.f, h - top);
    Screen::SetSafeArea({left, top, w - left - right, h - top - bottom});
}

void SafeArea::ClearInsets() { Screen::ResetSafeArea(); }

}  // namespace eng::ui
