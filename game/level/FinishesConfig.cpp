#include "game/level/FinishesConfig.h"

#include "engine/content/TypeBuilder.h"
#include "game/finish/FinishTrigger.h"

LASSODROP_REGISTER_TYPE(game::FinishesConfig, "FinishesConfig");
