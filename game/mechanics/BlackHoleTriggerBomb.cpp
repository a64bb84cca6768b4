/*
 * Starts the pull on the body the bomb itself names, ignoring the hole's suction speed.
 */
#include "game/mechanics/BlackHoleTriggerBomb.h"

#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "game/mechanics/BlackHoleBodyPull.h"
#include "game/mechanics/Bomb.h"

namespace game {

void BlackHoleTriggerBomb::SetBlackHoleTrigger(eng::Vec3 holePosition, float) {
    Bomb* bomb = GetComponent<Bomb>();
    eng::phys::Body* body = bomb ? bomb->BombRigidbody() : nullptr;
    // Without a body the flag stays unset, so a later call can still succeed.
    if (_swallowed || !body) return;
    _swallowed = true;
    BlackHoleBodyPull::Pull(*body, holePosition);
}

}  // namespace game
