#pragma once
#include "engine/core/Math.h"

namespace game {

// Something a bomb blast acts on.
class BombInteractable {
public:
    virtual ~BombInteractable() = default;
    virtual void OnBombExplosion(eng::Vec2 bombPosition) = 0;
};

}  // namespace game
