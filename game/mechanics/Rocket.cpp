/*
 * Launches a rocket with one impulse and, on its first contact, blasts what lies within range.
 * Init must run after creation: it stores the session, starts the watch for a decided stage and
 * pushes the body off. Explode gathers entities around the rocket, asks IsShielded about each one
 * and notifies those left, then frees the particles and destroys the rocket.
 */
#include "game/mechanics/Rocket.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/LayersUtil.h"
#include "game/balls/Physics2DUtils.h"
#include "game/session/SessionData.h"
#include "game/mechanics/BombInteractable.h"
#include "game/mechanics/RocketInteractable.h"
#include "game/services/HapticService.h"

namespace game {

void Rocket::Init(SessionData* session) {
    _sessionData = session;
    // Every state change is watched, so a blast after the stage was decided stays silent.
    if (session) _stateSubscription = session->OnStateChanged.Subscribe([this] { CheckEnd(); });
    // Catches a stage that was decided before the subscription began.
    CheckEnd();
    // As an impulse, speed is divided by the body's mass to give the velocity change; normalizing
    // keeps the length of up out of it.
    if (rigidbody)
        rigidbody->AddForce(GetTransform().Up().XY().Normalized() * speed, eng::phys::ForceMode::Impulse);
    if (explosionParticles) {
        eng::Transform& t = explosionParticles->GetTransform();
        // Multiplies the present scale, so a scale of 1 with range 3 becomes 3, and a second Init
        // would multiply it again.
        t.SetLocalScale(t.LocalScale() * explosionRange);
    }
    // Detached so that the launch effect does not travel with the rocket.
    if (startParticles) startParticles->GetTransform().SetParent(nullptr, true);
}

void Rocket::CheckEnd() {
    if (_sessionData && (_sessionData->IsBorderPhaseState(BorderPhaseState::Success) ||
                         _sessionData->IsBorderPhaseState(BorderPhaseState::Fail)))
        _isEndLevelCondition = true;
}

void Rocket::Update(float dt) {
    if (body) body->GetTransform().RotateLocal({0, SpinSpeed * dt, 0});
}

void Rocket::OnContactEnter(const eng::phys::Collision&) {
    // One step can report several contacts; only the first explodes. Explode itself has no such
    // guard.
    if (_isHavingCollision) return;
    _isHavingCollision = true;
    Explode();
}

bool Rocket::IsShielded(eng::Vec2 target) {
    eng::phys::Physics2D* physics = eng::phys::Physics2D::Current();
    if (!physics) return false;
    const eng::Vec2 origin = GetTransform().Position().XY();
    const float distance = eng::Distance(origin, target);
    // Also keeps the division by distance below from dividing by zero.
    if (distance <= 0) return false;
    static const eng::phys::LayerMask ignored = static_cast<eng::phys::LayerMask>(BallLayersUtil::ObtainBallLayersMask()) |
                                                static_cast<eng::phys::LayerMask>(LayersUtil::GetRocketMask()) |
                                                eng::phys::Layers::GetMask({"NotDrawingMask", "BallNotCollidingWithBalls"});
    // From (0,0) to (3,4) the distance is 5, the direction (0.6,0.8), and the ray ends at the
    // target. Balls and rockets are masked out, so they never shield one another.
    const int n = physics->Raycast(origin, (target - origin) * (1.f / distance), distance, _raycastHit2Ds, ~ignored);
    if (n == 0) return false;
    for (int i = 0; i < n; ++i) {
        const eng::phys::RaycastHit& hit = _raycastHit2Ds[static_cast<std::size_t>(i)];
        if (!hit.collider || hit.collider->IsTrigger()) continue;
        return !hit.collider->GetEntity().GetComponent<BombInteractable>();
    }
    return true;
}

void Rocket::Explode() {
    eng::phys::Physics2D* physics = eng::phys::Physics2D::Current();
    const eng::Vec2 position = GetTransform().Position().XY();
    // Turned off ahead of the overlap and ray queries below.
    if (rocketCollider) rocketCollider->SetEnabled(false);
    bool anyHit = false;
    if (physics) {
        std::span<eng::phys::Collider*> buffer = Physics2DUtils::TmpColliders();
        const int n = physics->OverlapCircle(position, explosionRange, buffer);
        // Copy the targets out of the shared buffer: the shield rays are queries too.
        std::vector<eng::Ref<eng::Entity>> targets;
        for (int i = 0; i < n; ++i) {
            eng::Entity* e = &buffer[static_cast<std::size_t>(i)]->GetEntity();
            // An entity with several colliders is found once per collider but must be notified
            // only once.
            if (std::none_of(targets.begin(), targets.end(), [e](const auto& t) { return t.Get() == e; }))
                targets.emplace_back(e);
        }
        for (const auto& target : targets) {
            // Reactions of earlier targets run inside this loop and may have removed this one.
            if (!target) continue;
            auto* interactable = target->GetComponent<RocketInteractable>();
            if (!interactable || IsShielded(target->GetTransform().Position().XY())) continue;
            interactable->OnRocketExplosion(position);
            anyHit = true;
        }
    }
    // A decided stage mutes only the haptic; the targets have been hit all the same.
    if (anyHit && !_isEndLevelCondition)
        if (HapticService* haptic = ContextHaptics()) haptic->MakeLight();
    if (explosionParticles) {
        // Unparented before the rocket is destroyed, so the effect does not go with it.
        explosionParticles->GetTransform().SetParent(nullptr, true);
        explosionParticles->SetActive(true);
    }
    _stateSubscription = {};
    GetScene().Destroy(GetEntity());
}

}  // namespace game
