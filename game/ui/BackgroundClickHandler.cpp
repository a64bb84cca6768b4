#include "game/ui/BackgroundClickHandler.h"

#include "engine/content/TypeBuilder.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::BackgroundClickHandler, "BackgroundClickHandler");

}  // namespace game
