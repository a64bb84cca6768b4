#pragma once

namespace game {

// State of a border chunk: drawing lines, balls falling once the budget is spent, then the outcome.
enum class BorderPhaseState : int {
    Draw = 0,
    BallsFalling = 1,
    Fail = 2,
    Success = 3,
};

}  // namespace game
