/*
 * Removes or reports a connector's ball latch and switches on its safe top colliders.
 */
#include "game/core/ChunkConnector.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::ChunkConnector, "ChunkConnector");

void ChunkConnector::RemoveBallLatch() {
    // Checked first because the reference is dereferenced; without a live latch nothing happens.
    if (ballsLatch.IsAlive()) GetScene().Destroy(*ballsLatch);
}

bool ChunkConnector::HasBallLatch() const { return ballsLatch.IsAlive(); }

void ChunkConnector::ActivateSafeTopColliders() {
    if (eng::Entity* top = safeTopColliders.Get()) top->SetActive(true);
}

}  // namespace game
