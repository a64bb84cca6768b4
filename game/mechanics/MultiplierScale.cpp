#include "game/mechanics/MultiplierScale.h"

#include "engine/content/TypeBuilder.h"

namespace game {

LASSODROP_REGISTER_TYPE(MultiplierScale, "MultiplierScale");

}  // namespace game
