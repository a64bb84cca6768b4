#include "game/data/CupsConfiguration.h"

#include "engine/core/Entity.h"

