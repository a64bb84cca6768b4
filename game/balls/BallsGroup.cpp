#include "game/balls/BallsGroup.h"

#include "engine/content/TypeBuilder.h"
#include "game/balls/SmallBall.h"

LASSODROP_REGISTER_TYPE(game::BallsGroup, "BallsGroup");
