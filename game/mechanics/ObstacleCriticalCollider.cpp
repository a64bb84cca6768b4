#include "game/mechanics/ObstacleCriticalCollider.h"

#include "engine/content/TypeBuilder.h"

namespace game {
LASSODROP_REGISTER_TYPE(ObstacleCriticalCollider, "ObstacleCriticalCollider");
}  // namespace game
