#pragma once
#include "engine/core/Component.h"
#include "game/mechanics/BombTrigger.h"

namespace game {

// Marks a loose weight body as able to set off a bomb.
class Weight : public eng::Component, public BombTrigger {
public:
    template <class B>
    static void Describe(B&) {}
};

}  // namespace game
