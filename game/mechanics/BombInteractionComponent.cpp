#include "game/mechanics/BombInteractionComponent.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

namespace game {

LASSODROP_REGISTER_TYPE(BombInteractionComponent, "BombInteractionComponent");

void BombInteractionComponent::OnBombExplosion(eng::Vec2) {
    if (!GetEntity().PendingDestroy()) GetScene().Destroy(GetEntity());
}

}  // namespace game
