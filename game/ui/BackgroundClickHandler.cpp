#include "game/ui/BackgroundClickHandler.h"

namespace game {

}  // namespace game
