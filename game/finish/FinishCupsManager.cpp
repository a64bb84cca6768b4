#include "game/finish/FinishCupsManager.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::FinishCupsManager, "FinishCupsManager");
