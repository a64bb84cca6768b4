#pragma once
#include "engine/core/Math.h"

namespace eng::input {

// What a pointer handler is told. Positions are screen pixels with the origin at the bottom-left and
// y up (the space of UI rectangles and of the safe area).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};       // where the pointer is now
    Vec2 delta{};          // movement since the previous event of this pointer
    Vec2 pressPosition{};  // where it went down
    bool dragging = false; // moved past the drag threshold since the press
};

}  // namespace eng::input
