#include "game/mechanics/Rotator.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::Rotator, "Rotator");
