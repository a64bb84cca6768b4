#include "game/mechanics/Weight.h"

namespace game {

}  // namespace game
