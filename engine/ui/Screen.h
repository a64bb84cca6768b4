#pragma once
#include "engine/core/Math.h"

namespace eng::ui {

// The output surface in pixels (origin top-left, y down, like pointer events and camera screen points).
// The window layer keeps it current; headless runs keep the portrait default.
class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 2340;

    static int Width();
    static int Height();
    static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    static void SetSize(int width, int height);
    static bool IsPortrait() { return Height() >= Width(); }
    // x, y, width, height in pixels from the top-left; the whole screen unless set.
    static Vec4 SafeArea();
    static void SetSafeArea(Vec4 area);
    static void ResetSafeArea();
    // Default size, no safe area.
    static void Reset();
};

}  // namespace eng::ui
