#pragma once
#include <string>

namespace game {

// Why an attempt was lost, as the game knew it at the failure; any fail screen shows GetText().
enum class FailReason {
    Unknown,
    RopeCut,              // a spike caught in the loop cut the rope
    RopePressedObstacle,  // the rope pressed on an obstacle caught in the loop
    BigBallHitObstacle,   // a big ball was pushed onto an obstacle
    NoBallInLoop,         // the rope closed without any ball inside
    BallLeftOutside,      // a big ball of the lasso chunk was left outside the loop
    BallSlippedOut,       // the rope tightened but no longer held its balls
    TooFewBalls,          // not enough balls reached the goal
    BombInGoal,           // a bomb fell into the connector or the cup while the balls fell
};

struct LevelFailure {
    FailReason reason = FailReason::Unknown;
    // TooFewBalls only: balls that reached the goal and the goal's target.
    int ballsReached = 0;
    int ballsNeeded = 0;

    // A few words for the player, such as "Only 12 of 40 balls reached the goal" (English, for logs).
    std::string GetText() const;
    // The same as a key of the string table, empty for Unknown; TooFewBalls takes the two counts as
    // its values {0} and {1}.
    std::string GetTextKey() const;
};

}  // namespace game
