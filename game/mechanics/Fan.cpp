/*
 * Blows balls along the fan's up direction inside a column that obstacles cut short. Each physics
 * step casts rays to reshape the trigger polygon, then pushes every body in _triggerList. The
 * trigger callbacks fill and empty that list, so the polygon's shape decides who is pushed.
 * OnCreate must run first, as it supplies the column height and the ball mask.
 */
#include "game/mechanics/Fan.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/routines/Routine.h"
#include "game/mechanics/FanTrigger.h"
#include "game/services/SoundsManager.h"
#include "game/services/HapticService.h"

namespace game {

void Fan::OnCreate() {
    const float height = boxCollider ? boxCollider->Size().y : 0.f;
    if (eng::Entity* particles = GetEntity().FindChild("FanParticles"))
        if (auto* effect = particles->GetComponent<eng::gfx::ParticleEffect>())
            effect->startLifetime = {0.4f * height, 0.4f * height};
    // The box only supplies the authored height, read above; the polygon takes over as the trigger
    // shape.
    if (boxCollider) boxCollider->SetEnabled(false);
    _maxHeight = height;
    _mask = eng::phys::Layers::GetMask({"SmallBall0", "SmallBall1"});
    RebuildColumn();
}

// Builds the outline in local space: the two base corners, then one tip per ray from left to
// right. Starting from the left corner, this order keeps the outline from crossing itself.
void Fan::RebuildColumn() {
    eng::Transform& t = GetTransform();
    _edgeColliderPoints[0] = {HalfWidth, BaseY};
    _edgeColliderPoints[1] = {-HalfWidth, BaseY};
    _edgeColliderPoints[8] = {HalfWidth, BaseY};
    eng::phys::Physics2D* physics = eng::phys::Physics2D::Current();
    const eng::Vec2 up = t.Up().XY().Normalized();
    // Turns the local height into a world distance: a height of 4 at scale 0.5 casts 2 units.
    const float length = _maxHeight * t.LocalScale().x;
    for (int i = 0; i < ChekRayCount; ++i) {
        // Spreads the rays evenly, with the first at -HalfWidth and the last at HalfWidth.
        const float x = -HalfWidth + 2 * HalfWidth * static_cast<float>(i) / (ChekRayCount - 1);
        // Full height, kept when nothing blocks the ray.
        eng::Vec2 point{x, _maxHeight + BaseY};
        if (physics && length > 0) {
            const eng::Vec2 origin = t.TransformPoint({x, RayStartY, 0}).XY();
            // The inverted mask leaves out the ball layers, so balls do not shorten the column
            // that lifts them.
            const int n = physics->Raycast(origin, up, length, _raycastHit2D, ~_mask, true);
            for (int k = 0; k < n; ++k) {
                eng::phys::Collider* c = _raycastHit2D[static_cast<std::size_t>(k)].collider;
                // Triggers and the fan's own colliders are no obstacles; without this the fan
                // could block itself.
                if (!c || c->IsTrigger() || c == polygonCollider.Get() || c == bodyBoxCollider.Get()) continue;
                if (c->GetEntity().GetComponent<FanTrigger>()) continue;
                point = t.InverseTransformPoint({_raycastHit2D[static_cast<std::size_t>(k)].point, 0}).XY();
                break;
            }
        }
        _edgeColliderPoints[static_cast<std::size_t>(i) + 2] = point;
    }
    if (polygonCollider) {
        // The path's last point repeats the first; the collider closes the outline itself.
        polygonCollider->SetPath(0, std::span<const eng::Vec2>(_edgeColliderPoints.data(), 8));
    }
}

void Fan::PhysicsStep(float) {
    RebuildColumn();
    // Normalizing after the projection to XY keeps the push at full strength when the fan is
    // tilted in depth.
    const eng::Vec2 push = GetTransform().Up().XY().Normalized() * (force * ForceKf);
    _triggerList.ForEach([push](eng::phys::Body& body) { body.AddForce(push); });
}

void Fan::OnTriggerEnter(eng::phys::Collider& other) {
    if (!other.GetEntity().GetComponent<FanTrigger>()) return;
    eng::phys::Body* body = other.AttachedBody();
    if (!body) return;
    // A body with several colliders can enter more than once; it is listed once, so it gets one
    // push per step and one sound.
    if (_triggerList.Contains(*body)) return;
    PlayEnterSound();
    _triggerList.Add(*body);
}

void Fan::OnTriggerExit(eng::phys::Collider& other) {
    eng::phys::Body* body = other.AttachedBody();
    if (!body) return;
    _triggerList.Remove(*body);
}

void Fan::PlayEnterSound() {
    if (!SoundsManager::IsSound()) return;
    auto* source = GetComponent<eng::audio::AudioSource>();
    // A sound still playing is cut off and restarted only after the short pause set below, so a
    // stream of balls does not retrigger it on each entry.
    if (!source || (source->IsPlaying() && !_canPlay)) return;
    source->pitch = SoundsManager::Random().Range(0.6f, 1.3f);
    source->volume = 0.3f;
    source->Play();
    if (HapticService* haptic = ContextHaptics()) haptic->MakeFan();
    _canPlay = false;
    StartRoutine(AllowSoundAfter(SoundsManager::Random().Range(0.1f, 0.15f)));
}

eng::Routine Fan::AllowSoundAfter(float delay) {
    co_await eng::wait::Seconds(delay);
    _canPlay = true;
}

}  // namespace game
