#include "game/mechanics/ObstacleCriticalCollider.h"

#include "engine/core/Entity.h"

namespace game {
}  // namespace game
