#pragma once
#include "engine/core/Math.h"

namespace eng::ui {

enum class ScreenOrientation { Portrait, Landscape };

// A rectangle in screen pixels, origin bottom-left, y up.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// The output surface as the game sees it. Screen space: pixels, origin at the bottom-left, y up.
// The window layer keeps the size current; headless runs keep the portrait default 1080 x 2340.
class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 2340;

    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static ScreenOrientation Orientation();

    // The part of the screen clear of notches and system bars. A desktop window has none, so it is
    // the whole screen unless insets are set (tests, device simulation).
    static PixelRect SafeArea();
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);

    // Window pixels (origin top-left, y down, as raw pointer events) to screen space and back.
    static Vec2 FromWindowPixels(Vec2 window);
    static Vec2 ToWindowPixels(Vec2 screen);

    // Default size, no insets.
    static void Reset();
};

}  // namespace eng::ui
