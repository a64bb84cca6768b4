/*
 * Keeps one program-wide set of screen values that the static setters write and the getters read;
 * no window is queried, so results are State's defaults until a setter runs.
 */
#include "engine/render/Screen.h"

namespace eng::gfx {
namespace {
struct State {
    int width = 540, height = 1170;
    bool hasSafeArea = false;
    Vec4 safeArea{};
    float pixelScale = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
Vec2 Screen::Size() { return {static_cast<float>(S().width), static_cast<float>(S().height)}; }
float Screen::Aspect() { return S().height > 0 ? static_cast<float>(S().width) / static_cast<float>(S().height) : 1.f; }
void Screen::SetSize(int width, int height) {
    // Both sides stay at least 1, so 0 x 0 is stored as 1 x 1.
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
}
Vec4 Screen::SafeArea() {
    const State& s = S();
    // Without an override the area follows the current size; a set one is kept unchanged through
    // SetSize.
    return s.hasSafeArea ? s.safeArea : Vec4{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}
void Screen::SetSafeArea(Vec4 area) {
    S().safeArea = area;
    S().hasSafeArea = true;
}
void Screen::ResetSafeArea() { S().hasSafeArea = false; }
float Screen::PixelScale() { return S().pixelScale; }
void Screen::SetPixelScale(float scale) { S().pixelScale = scale > 0 ? scale : 1.f; }

}  // namespace eng::gfx
