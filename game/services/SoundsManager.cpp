#include "game/services/SoundsManager.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::SoundsManager, "SoundsManager");
