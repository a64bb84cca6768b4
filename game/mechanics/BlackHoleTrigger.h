#pragma once
#include "engine/core/Math.h"

namespace game {

// Something a black hole swallows.
class BlackHoleTrigger {
public:
    virtual ~BlackHoleTrigger() = default;
    virtual void SetBlackHoleTrigger(eng::Vec3 holePosition, float suctionSpeed) = 0;
};

}  // namespace game
