/*
 * Maps the reason of a lost attempt to an English sentence and, in a parallel switch, to a
 * string-table key. A new reason needs a case in both, or it yields an empty string just as
 * Unknown does.
 */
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
        // The one reason that reads the counts, so they must be filled in before the text is asked
        // for.
        case FailReason::TooFewBalls:
            return "Only " + std::to_string(ballsReached) + " of " + std::to_string(ballsNeeded) +
                   " balls reached the goal";
        case FailReason::BombInGoal: return "A bomb fell into the goal";
        case FailReason::Unknown: break;
    }
    return {};
}

std::string LevelFailure::GetTextKey() const {
    switch (reason) {
        case FailReason::RopeCut: return "fail_rope_cut";
        case FailReason::RopePressedObstacle: return "fail_rope_pressed_obstacle";
        case FailReason::BigBallHitObstacle: return "fail_ball_hit_obstacle";
        case FailReason::NoBallInLoop: return "fail_no_ball_in_loop";
        case FailReason::BallLeftOutside: return "fail_ball_left_outside";
        case FailReason::BallSlippedOut: return "fail_balls_slipped_out";
        // Only the key is returned; the caller has to pass ballsReached and then ballsNeeded along
        // with it.
        case FailReason::TooFewBalls: return "fail_too_few_balls";
        case FailReason::BombInGoal: return "fail_bomb_in_goal";
        case FailReason::Unknown: break;
    }
    return {};
}

}  // namespace game
