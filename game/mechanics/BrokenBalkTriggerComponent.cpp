#include "game/mechanics/BrokenBalkTriggerComponent.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {

LASSODROP_REGISTER_TYPE(BrokenBalkTriggerComponent, "BrokenBalkTriggerComponent");

}  // namespace game
