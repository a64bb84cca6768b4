#include "game/level/FinishesConfig.h"

#include "game/finish/FinishTrigger.h"

