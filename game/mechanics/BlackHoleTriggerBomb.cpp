#include "game/mechanics/BlackHoleTriggerBomb.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "game/mechanics/BlackHoleBodyPull.h"
#include "game/mechanics/Bomb.h"

namespace game {

LASSODROP_REGISTER_TYPE(BlackHoleTriggerBomb, "BlackHoleTriggerBomb");

void BlackHoleTriggerBomb::SetBlackHoleTrigger(eng::Vec3 holePosition, float) {
    Bomb* bomb = GetComponent<Bomb>();
    eng::phys::Body* body = bomb ? bomb->BombRigidbody() : nullptr;
    if (_swallowed || !body) return;
    _swallowed = true;
    BlackHoleBodyPull::Pull(*body, holePosition);
}

}  // namespace game
