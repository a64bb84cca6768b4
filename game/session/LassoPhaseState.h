#pragma once

namespace game {

// State of the lasso chunk: drawing the rope, squeezing it, then the outcome.
enum class LassoPhaseState : int {
    Draw = 0,
    Squeeze = 1,
    Fail = 2,
    Success = 3,
};

}  // namespace game
