#include "engine/ui/Screen.h"

#include <algorithm>

namespace eng::ui {
namespace {
struct State {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float insetLeft = 0, insetBottom = 0, insetRight = 0, insetTop = 0;
};
State g_screen;
}  // namespace

int Screen::Width() { return g_screen.width; }
int Screen::Height() { return g_screen.height; }

void Screen::SetSize(int width, int height) {
    g_screen.width = std::max(width, 0);
    g_screen.height = std::max(height, 0);
}

ScreenOrientation Screen::Orientation() {
    return g_screen.width > g_screen.height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

PixelRect Screen::SafeArea() {
    const float w = static_cast<float>(g_screen.width), h = static_cast<float>(g_screen.height);
    const float left = std::clamp(g_screen.insetLeft, 0.f, w), bottom = std::clamp(g_screen.insetBottom, 0.f, h);
    const float right = std::clamp(g_screen.insetRight, 0.f, w - left);
    const float top = std::clamp(g_screen.insetTop, 0.f, h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    g_screen.insetLeft = left;
    g_screen.insetBottom = bottom;
    g_screen.insetRight = right;
    g_screen.insetTop = top;
}

Vec2 Screen::FromWindowPixels(Vec2 window) { return {window.x, static_cast<float>(g_screen.height) - window.y}; }
Vec2 Screen::ToWindowPixels(Vec2 screen) { return {screen.x, static_cast<float>(g_screen.height) - screen.y}; }

void Screen::Reset() { g_screen = State{}; }

}  // namespace eng::ui
