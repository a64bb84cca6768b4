/*
 * Destroys the object on a blast, unless its destruction is already pending.
 */
#include "game/mechanics/BombInteractionComponent.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace game {

void BombInteractionComponent::OnBombExplosion(eng::Vec2) {
    if (!GetEntity().PendingDestroy()) GetScene().Destroy(GetEntity());
}

}  // namespace game
