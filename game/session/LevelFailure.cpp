#include "game/session/LevelFailure.h"

namespace game {

std::string LevelFailure::GetText() const {
    switch (reason) {
        case FailReason::RopeCut: return "The rope was cut";
        case FailReason::RopePressedObstacle: return "The rope pressed on an obstacle";
        case FailReason::BigBallHitObstacle: return "A ball hit an obstacle";
        case FailReason::NoBallInLoop: return "No ball in the loop";
        case FailReason::BallLeftOutside: return "A ball was left outside the loop";
        case FailReason::BallSlippedOut: return "The balls slipped out of the rope";
        case FailReason::TooFewBalls:
            return "Only " + std::to_string(ballsReached) + " of " + std::to_string(ballsNeeded) +
                   " balls reached the goal";
        case FailReason::BombInGoal: return "A bomb fell into the goal";
        case FailReason::Unknown: break;
    }
    return {};
}

}  // namespace game
