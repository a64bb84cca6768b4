#include "game/mechanics/MultiplierScale.h"

namespace game {

}  // namespace game
