#include "game/mechanics/BombTriggerComponent.h"

#include "engine/core/Entity.h"

namespace game {

}  // namespace game
