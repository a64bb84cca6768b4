#include "game/mechanics/ObstacleCriticalCollider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {
LASSODROP_REGISTER_TYPE(ObstacleCriticalCollider, "ObstacleCriticalCollider");
}  // namespace game
