#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"

union SDL_Event;

namespace eng::input {

// Makes one pointer stream of SDL's mouse and touch events. SDL copies touches into mouse events (and,
// with its hint, the mouse into touches); those copies are dropped so each press arrives once.
// The left mouse button is pointer 0; fingers get the smallest free id from 1. Losing window focus
// cancels every held pointer.
class SdlPointerSource {
public:
    // The output surface in pixels and the window in SDL's window units (they differ on high-DPI screens).
    void SetSizes(Vec2 outputPixels, Vec2 windowUnits);
    // Appends the pointer events the SDL event stands for; false if it is not a pointer event.
    bool Translate(const SDL_Event& event, std::vector<PointerEvent>& out);

private:
    struct Finger {
        std::int64_t sdlId;
        int pointerId;
    };
    int FingerPointer(std::int64_t sdlId, bool create);

    Vec2 _output{1080, 2340};
    Vec2 _window{1080, 2340};
    bool _mouseHeld = false;
    std::vector<Finger> _fingers;
};

}  // namespace eng::input
