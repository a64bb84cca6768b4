#pragma once
#include "engine/core/Math.h"

namespace game {

class SmallBall;

// The small-ball side of a black hole: it flies into the hole, shrinks to nothing over 50 physics steps
// and leaves the registry.
class SmallBallBlackHoleHandler {
public:
    static constexpr int ShrinkSteps = 50;
    static void SetBlackHoleTrigger(SmallBall& ball, eng::Vec3 holePosition, float suctionSpeed);
};

}  // namespace game
