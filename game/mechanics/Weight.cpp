#include "game/mechanics/Weight.h"

#include "engine/content/TypeBuilder.h"

namespace game {

LASSODROP_REGISTER_TYPE(Weight, "Weight");

}  // namespace game
