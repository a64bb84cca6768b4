#include "game/mechanics/DropBarWithButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {

LASSODROP_REGISTER_TYPE(DropBarWithButton, "DropBarWithButton");

}  // namespace game
