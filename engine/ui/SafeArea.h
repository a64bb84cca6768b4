#pragma once
#include "engine/core/Math.h"

namespace eng::ui {

// A rectangle in pixels measured from the bottom-left corner of the screen, y up.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The device's safe area the way safe-area panels read it: from the bottom-left, so y is the bottom
// inset. A desktop window has no notch: the whole screen, unless insets are set (tests, simulation).
class SafeArea {
public:
    static PixelRect Rect();
    // Keeps the given pixel distances from each edge (clamped to the screen).
    static void SetInsets(float left, float bottom, float right, float top);
    static void ClearInsets();
};

}  // namespace eng::ui
