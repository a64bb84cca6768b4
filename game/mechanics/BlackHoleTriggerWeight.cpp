/*
 * Pulls the weight's own body into the hole once; the hole's suction speed is not used.
 */
#include "game/mechanics/BlackHoleTriggerWeight.h"

#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "game/mechanics/BlackHoleBodyPull.h"

namespace game {

void BlackHoleTriggerWeight::SetBlackHoleTrigger(eng::Vec3 holePosition, float) {
    auto* body = GetComponent<eng::phys::Body>();
    if (_swallowed || !body) return;
    // Stops a second hole from starting a competing glide.
    _swallowed = true;
    BlackHoleBodyPull::Pull(*body, holePosition);
}

}  // namespace game
