#include "game/balls/BallsGroup.h"

#include "engine/content/TypeBuilder.h"
#include "game/balls/SmallBall.h"

namespace game {
LASSODROP_REGISTER_TYPE(BallsGroup, "BallsGroup");
}  // namespace game
