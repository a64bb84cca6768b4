#include "game/mechanics/PressButtonTrigger.h"

#include "engine/core/Entity.h"

namespace game {

}  // namespace game
