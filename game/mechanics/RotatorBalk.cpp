#include "game/mechanics/RotatorBalk.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::RotatorBalk, "RotatorBalk");
