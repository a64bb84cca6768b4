#pragma once
#include "engine/render/Screen.h"

// Puts the screen size back and clears any safe area when a test ends.
class ScreenRestore {
public:
    ScreenRestore() : _w(eng::gfx::Screen::Width()), _h(eng::gfx::Screen::Height()) {}
    ~ScreenRestore() {
        eng::gfx::Screen::SetSize(_w, _h);
        eng::gfx::Screen::ResetSafeArea();
    }
    ScreenRestore(const ScreenRestore&) = delete;
    ScreenRestore& operator=(const ScreenRestore&) = delete;

private:
    int _w, _h;
};
