#include "game/balls/BallsGroup.h"

#include "game/balls/SmallBall.h"

namespace game {
}  // namespace game
