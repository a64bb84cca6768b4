/*
 * Runs a bomb from first touch to removal. A qualifying contact arms it and starts the fuse
 * animation, whose "Explosion" event sets off the blast; the blast gathers receivers in range,
 * drops the shielded ones and notifies the rest. _blockActivation stops new arming, while
 * _explosionTriggered makes sure the blast itself happens once, with or without damage.
 */
#include "game/mechanics/Bomb.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TransformTweens.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/LayersUtil.h"
#include "game/balls/Physics2DUtils.h"
#include "game/mechanics/BombInteractable.h"
#include "game/mechanics/BombTrigger.h"
#include "game/services/SoundsManager.h"

namespace game {

void Bomb::OnCreate() {
    // The fuse animation must not run before arming, since its event is what explodes the bomb.
    if (animator) animator->SetEnabled(false);
}

void Bomb::OnContactEnter(const eng::phys::Collision& collision) {
    if (_blockActivation) return;
    if (collision.GetOtherEntity().GetComponentInParent<BombTrigger>()) TriggerExplosion();
}

void Bomb::TriggerExplosion() {
    if (_blockActivation) return;
    // Set first, so further touches during the fuse do not restart the sound, shake and animation.
    // Deactivate sets the same flag, which prevents arming but does not stop a fuse already
    // burning.
    _blockActivation = true;
    _armed = true;
    if (animator) animator->SetEnabled(true);
    if (faceAnimator) faceAnimator->SetTrigger(ExplosionTrigger);
    if (auto* audio = GetComponent<eng::audio::AudioSource>(); audio && SoundsManager::IsSound()) {
        audio->volume = 0.5f;
        audio->Play();
    }
    eng::tw::ShakePosition(GetTransform(), 0.8f, eng::Vec3{0.3f, 0.3f, 0.3f}, 10, 90.f, false, true).SetLink(GetEntity());
}

void Bomb::OnAnimationEvent(std::string_view name, int) {
    if (name == "Explosion") Explosion(true);
}

void Bomb::DestroyWithoutDamage() {
    if (_explosionTriggered) return;
    _blockActivation = true;
    Explosion(false);
}

void Bomb::Explosion(bool withDamage) {
    if (_explosionTriggered) return;
    // Set before damage is dealt, so a receiver that calls back into this bomb cannot set off a
    // second blast.
    _explosionTriggered = true;
    if (withDamage) DealDamage();
    if (explosionParticles) {
        // Detached so that the effect outlives the bomb, which the no-damage branch destroys
        // without delay.
        explosionParticles->GetTransform().SetParent(nullptr, true);
        explosionParticles->SetActive(true);
        for (auto* effect : explosionParticles->GetComponentsInChildren<eng::gfx::ParticleEffect>()) effect->Play();
        GetScene().Destroy(*explosionParticles, DestroyDelayAfterBlast);
    }
    if (!withDamage) {
        GetScene().Destroy(GetEntity());
        return;
    }
    // The spent bomb is gone from sight and from play; its object goes a little later.
    for (auto* c : GetEntity().GetComponentsInChildren<eng::phys::Collider>()) c->SetEnabled(false);
    for (auto* r : GetEntity().GetComponentsInChildren<eng::gfx::MeshRenderer>()) r->SetEnabled(false);
    if (bombRigidbody) bombRigidbody->SetEnabled(false);
    GetScene().Destroy(GetEntity(), DestroyDelayAfterBlast);
}

void Bomb::DealDamage() {
    if (wickParticleSystem) wickParticleSystem->Play();
    auto* physics = eng::phys::Physics2D::Current();
    if (!physics) return;
    const eng::Vec2 position = GetTransform().Position().XY();
    auto buffer = Physics2DUtils::TmpColliders();
    const int found = physics->OverlapCircle(position, explosionRange, buffer);
    // Copied out: the shield rays below use the physics queries too.
    std::vector<BombInteractable*> receivers;
    std::vector<eng::Vec2> targets;
    for (int i = 0; i < found; ++i) {
        eng::Entity& object = buffer[static_cast<std::size_t>(i)]->GetEntity();
        if (object.PendingDestroy() || object.IsDescendantOf(GetEntity())) continue;
        auto* receiver = object.GetComponentInParent<BombInteractable>();
        // An object with several colliders turns up several times in the overlap; it must take the
        // blast once.
        if (!receiver || std::find(receivers.begin(), receivers.end(), receiver) != receivers.end()) continue;
        receivers.push_back(receiver);
        // The receiver interface is not a Component, hence the cross-cast. The result is used
        // unchecked, so every BombInteractable must also be a Component.
        targets.push_back(dynamic_cast<eng::Component*>(receiver)->GetTransform().Position().XY());
    }
    for (std::size_t i = 0; i < receivers.size(); ++i)
        if (!IsShielded(targets[i])) receivers[i]->OnBombExplosion(position);
}

bool Bomb::IsShielded(eng::Vec2 target) {
    auto* physics = eng::phys::Physics2D::Current();
    if (!physics) return false;
    const eng::Vec2 position = GetTransform().Position().XY();
    const eng::Vec2 toTarget = target - position;
    const float distance = toTarget.Length();
    // A target at the bomb's own position has no direction, and the division below would be by
    // zero.
    if (distance <= 0) return false;
    // Balls and bombs never count as cover: their layers are removed from the ray.
    const auto mask = eng::phys::LayerMask(~static_cast<unsigned>(BallLayersUtil::ObtainBallLayersMask()) &
                                           ~static_cast<unsigned>(LayersUtil::GetBombMask()));
    const int hits = physics->Raycast(position, toTarget / distance, distance, _raycastHit2Ds, mask);
    for (int i = 0; i < hits; ++i) {
        const auto& hit = _raycastHit2Ds[static_cast<std::size_t>(i)];
        if (!hit.collider || hit.collider->IsTrigger()) continue;
        // The first solid hit decides. A trigger followed by a wall gives true; a trigger followed
        // by a crate gives false, even when that crate is not the target, so bomb-sensitive
        // objects do not shield each other.
        return !hit.collider->GetEntity().GetComponentInParent<BombInteractable>();
    }
    // Only triggers (or nothing) in the way: triggers are not walls.
    return false;
}

}  // namespace game
