#include "game/border/BorderDrawController.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::BorderDrawController, "BorderDrawController");
