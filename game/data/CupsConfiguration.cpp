#include "game/data/CupsConfiguration.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

LASSODROP_REGISTER_TYPE(game::CupsConfiguration, "CupsConfiguration");
