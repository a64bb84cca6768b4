#pragma once
#include "engine/core/Math.h"

namespace eng::gfx {

// The drawing surface: size in pixels (origin top-left, y down), safe area, pixels per window point.
class Screen {
public:
    static int Width();
    static int Height();
    static Vec2 Size();
    static float Aspect();  // width / height
    static void SetSize(int width, int height);
    // x, y, width, height in pixels; the whole screen unless set.
    static Vec4 SafeArea();
    static void SetSafeArea(Vec4 area);
    static void ResetSafeArea();
    // Drawable pixels per window point (2 on a typical high-DPI display).
    static float PixelScale();
    static void SetPixelScale(float scale);
    static bool IsPortrait() { return Height() >= Width(); }
};

}  // namespace eng::gfx
