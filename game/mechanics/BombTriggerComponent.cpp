#include "game/mechanics/BombTriggerComponent.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {

LASSODROP_REGISTER_TYPE(BombTriggerComponent, "BombTriggerComponent");

}  // namespace game
