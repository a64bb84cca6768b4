#include "game/mechanics/PhysicButtonDownTrigger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {

LASSODROP_REGISTER_TYPE(PhysicButtonDownTrigger, "PhysicButtonDownTrigger");

}  // namespace game
