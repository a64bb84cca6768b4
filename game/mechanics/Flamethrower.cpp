/*
 * Keeps a flame-shaped polygon collider fitted to the free space ahead and hands balls that enter
 * it to HazardBallRemoval. OnCreate takes the full height from a box collider, scales the
 * particles by it and builds the first outline; PhysicsStep then rebuilds that outline, so moved
 * obstacles are picked up. Six parallel rays set the top edge, each placing one point of it.
 */
#include "game/mechanics/Flamethrower.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/SmallBall.h"
#include "game/mechanics/FanTrigger.h"
#include "game/mechanics/HazardBallRemoval.h"

namespace game {

void Flamethrower::OnCreate() {
    // The box serves as a measure of height, so it is switched off. Without one the height stays
    // 0, no rays are cast and the outline collapses onto its base line.
    if (boxCollider) {
        boxCollider->SetEnabled(false);
        _maxHeight = boxCollider->Size().y;
    }
    ScaleFlameParticles();
    BuildFlame();
    _audioSource = GetComponent<eng::audio::AudioSource>();
}

void Flamethrower::ScaleFlameParticles() {
    eng::Entity* flame = GetEntity().FindChild("FlameParticles");
    auto* effect = flame ? flame->GetComponent<eng::gfx::ParticleEffect>() : nullptr;
    if (!effect) return;
    // A height of 4 leaves the particle lifetimes as they are; a height of 2 halves them.
    const float k = _maxHeight * 0.25f;
    effect->startLifetime = {effect->startLifetime.min * k, effect->startLifetime.max * k};
}

void Flamethrower::PhysicsStep(float) { BuildFlame(); }

void Flamethrower::BuildFlame() {
    eng::Transform& t = GetTransform();
    _edgeColliderPoints[0] = _edgeColliderPoints[8] = {0.3f, -0.325f};
    _edgeColliderPoints[1] = {-0.3f, -0.325f};
    auto* physics = eng::phys::Physics2D::Current();
    const eng::Vec2 up = t.Up().XY().Normalized();
    const float length = _maxHeight * t.LocalScale().x;
    const auto mask = eng::phys::LayerMask(~static_cast<unsigned>(BallLayersUtil::ObtainBallLayersMask()));
    for (int i = 0; i < ChekRayCount; ++i) {
        // x runs from -0.3 to 0.3 in steps of 0.12, filling points 2 to 7 from left to right.
        const float x = -0.3f + 0.6f * static_cast<float>(i) / 5.f;
        eng::Vec2 point{x, _maxHeight - 0.325f};
        const eng::Vec2 origin = t.TransformPoint({x, -0.225f, 0}).XY();
        const int hits = physics && length > 0 ? physics->Raycast(origin, up, length, _raycastHit2D, mask) : 0;
        // The first hit that passes the filters wins, which relies on the hits coming nearest
        // first.
        for (int h = 0; h < hits; ++h) {
            const auto& hit = _raycastHit2D[static_cast<std::size_t>(h)];
            if (!hit.collider || hit.collider->IsTrigger() || hit.collider == polygonCollider.Get()) continue;
            if (hit.collider->GetEntity().GetComponentInParent<FanTrigger>()) continue;
            point = t.InverseTransformPoint({hit.point.x, hit.point.y, 0}).XY();
            break;
        }
        _edgeColliderPoints[static_cast<std::size_t>(i + 2)] = point;
    }
    // The outline closes by itself; the repeated first point is left out of the shape.
    if (polygonCollider) polygonCollider->SetPoints(std::span<const eng::Vec2>(_edgeColliderPoints.data(), FlamePoints - 1));
}

void Flamethrower::OnTriggerEnter(eng::phys::Collider& other) {
    eng::Entity& object = other.GetEntity();
    // A ball already due for destruction is skipped, so it is not removed and doubled again.
    if (object.PendingDestroy() || !BallLayersUtil::HasBallLayer(object)) return;
    if (auto* ball = object.GetComponent<SmallBall>()) HazardBallRemoval::Destroy(*ball, *this, _audioSource, _canPlay);
}

}  // namespace game
