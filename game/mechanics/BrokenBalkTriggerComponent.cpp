#include "game/mechanics/BrokenBalkTriggerComponent.h"

#include "engine/core/Entity.h"

namespace game {

}  // namespace game
