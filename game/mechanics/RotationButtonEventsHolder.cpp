#include "game/mechanics/RotationButtonEventsHolder.h"

#include "engine/core/Entity.h"

namespace game {

}  // namespace game
