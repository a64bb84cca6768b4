#include "game/services/HapticService.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::HapticService, "HapticService");
