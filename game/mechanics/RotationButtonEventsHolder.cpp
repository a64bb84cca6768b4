#include "game/mechanics/RotationButtonEventsHolder.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {

LASSODROP_REGISTER_TYPE(RotationButtonEventsHolder, "RotationButtonEventsHolder");

}  // namespace game
