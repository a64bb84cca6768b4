#include "game/balls/BigInactiveBall.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::BigInactiveBall, "BigInactiveBall");
