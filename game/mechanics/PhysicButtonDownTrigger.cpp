#include "game/mechanics/PhysicButtonDownTrigger.h"

#include "engine/core/Entity.h"

namespace game {

}  // namespace game
