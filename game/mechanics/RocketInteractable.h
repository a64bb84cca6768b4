#pragma once
#include "engine/core/Math.h"

namespace game {

// Something a rocket blast acts on.
class RocketInteractable {
public:
    virtual ~RocketInteractable() = default;
    virtual void OnRocketExplosion(eng::Vec2 rocketPosition) = 0;
};

}  // namespace game
