/*
 * Pops balls that touch the spikes from the side local up points to, and replaces the spikes with
 * particles when a bomb goes off.
 */
#include "game/mechanics/Spikes.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/SmallBall.h"

namespace game {

void Spikes::OnContactEnter(const eng::phys::Collision& collision) {
    eng::Entity& other = collision.GetOtherEntity();
    if (other.PendingDestroy() || !BallLayersUtil::HasBallLayer(other)) return;
    auto* ball = other.GetComponent<SmallBall>();
    if (!ball) return;
    const eng::Vec3 toBall = ball->GetTransform().Position() - GetTransform().Position();
    // With up (0,1), a ball offset by (2,1) gives 1 and pops; (1,-1) gives -1 and survives, as
    // does exactly 0.
    const eng::Vec3 up = GetTransform().Up();
    // Below 90 degrees from the sharp side's normal.
    if (up.x * toBall.x + up.y * toBall.y > 0) ball->Pop(toBall.XY());
}

void Spikes::OnBombExplosion(eng::Vec2) {
    // A second blast before removal must not spawn the particles twice.
    if (GetEntity().PendingDestroy()) return;
    if (spikeParticles) GetScene().Destroy(GetScene().Instantiate(*spikeParticles, GetTransform().Position(), eng::Quat::Identity()), 2.f);
    GetScene().Destroy(GetEntity());
}

}  // namespace game
