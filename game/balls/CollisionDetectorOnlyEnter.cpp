#include "game/balls/CollisionDetectorOnlyEnter.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::CollisionDetectorOnlyEnter, "CollisionDetectorOnlyEnter");
