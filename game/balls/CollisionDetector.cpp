#include "game/balls/CollisionDetector.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::CollisionDetector, "CollisionDetector");
