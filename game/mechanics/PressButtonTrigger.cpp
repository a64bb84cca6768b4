#include "game/mechanics/PressButtonTrigger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {

LASSODROP_REGISTER_TYPE(PressButtonTrigger, "PressButtonTrigger");

}  // namespace game
