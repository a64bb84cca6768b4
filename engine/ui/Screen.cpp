/*
 * Keeps the output size and an optional safe area in one state object that the static calls share.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace eng::ui {
namespace {
struct State {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    bool hasSafeArea = false;
    Vec4 safeArea{};
};
State g_screen;
}  // namespace

int Screen::Width() { return g_screen.width; }
int Screen::Height() { return g_screen.height; }
void Screen::SetSize(int width, int height) {
    // A zero or negative size is stored as 1.
    g_screen.width = std::max(width, 1);
    g_screen.height = std::max(height, 1);
}
Vec4 Screen::SafeArea() {
    // Without a set area the rectangle comes from the current size and so follows later SetSize
    // calls; a set area stays as it was given.
    return g_screen.hasSafeArea
               ? g_screen.safeArea
               : Vec4{0, 0, static_cast<float>(g_screen.width), static_cast<float>(g_screen.height)};
}
void Screen::SetSafeArea(Vec4 area) {
    g_screen.safeArea = area;
    g_screen.hasSafeArea = true;
}
void Screen::ResetSafeArea() { g_screen.hasSafeArea = false; }
void Screen::Reset() { g_screen = State{}; }

}  // namespace eng::ui
