#pragma once
#include "engine/core/Math.h"

namespace eng::input {

// What a pointer handler is told. Positions are screen pixels, origin top-left, y down (as camera
// screen points and raw pointer events).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};       // where the pointer is now
    Vec2 delta{};          // movement since the previous event of this pointer
    Vec2 pressPosition{};  // where it went down
    bool dragging = false; // moved past the drag threshold since the press
};

}  // namespace eng::input
