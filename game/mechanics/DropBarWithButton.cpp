#include "game/mechanics/DropBarWithButton.h"

#include "engine/core/Entity.h"

namespace game {

}  // namespace game
