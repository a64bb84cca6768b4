#pragma once
#include "engine/core/Math.h"

namespace eng::input {

// One raw pointer change in screen pixels (origin top-left, y down), from the mouse, a finger or a replay.
struct PointerEvent {
    enum class Phase { Down, Move, Up, Cancel };
    Phase phase = Phase::Down;
    int pointerId = 0;  // mouse = 0, fingers 1..n
    Vec2 screenPosition{};
};

}  // namespace eng::input
