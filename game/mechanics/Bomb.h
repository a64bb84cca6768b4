#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/mechanics/Deactivatable.h"
#include "game/mechanics/FanTrigger.h"

namespace eng::gfx {
class Animator;
class ParticleEffect;
}  // namespace eng::gfx
namespace eng::phys {
class Body;
}

namespace game {

// A bomb: a touch by a BombTrigger arms it, and the end of its fuse animation blows up everything
// bomb-sensitive within `explosionRange` that no solid object shields.
class Bomb : public eng::Component, public FanTrigger, public Deactivatable {
public:
    static constexpr const char* ExplosionTrigger = "Explosion";
    static constexpr float DestroyDelayAfterBlast = 2.f;

    eng::Ref<eng::gfx::Animator> animator;
    eng::Ref<eng::Entity> explosionParticles;
    float explosionRange = 6.6f;
    eng::Ref<eng::phys::Body> bombRigidbody;
    eng::Ref<eng::gfx::ParticleEffect> wickParticleSystem;
    eng::Ref<eng::gfx::Animator> faceAnimator;

    template <class B>
    static void Describe(B& b) {
        b.Field("animator", &Bomb::animator)
            .Field("explosionParticles", &Bomb::explosionParticles)
            .Field("explosionRange", &Bomb::explosionRange)
            .Field("bombRigidbody", &Bomb::bombRigidbody)
            .Field("wickParticleSystem", &Bomb::wickParticleSystem)
            .Field("faceAnimator", &Bomb::faceAnimator);
    }

    eng::phys::Body* BombRigidbody() const { return bombRigidbody.Get(); }
    bool IsArmed() const { return _armed; }
    bool HasExploded() const { return _explosionTriggered; }
    bool IsActivationBlocked() const { return _blockActivation; }

    void TriggerExplosion();
    void Deactivate() override { _blockActivation = true; }
    void DestroyWithoutDamage();
    // Whether a solid object between the bomb and the point takes the blast for it.
    bool IsShielded(eng::Vec2 target);

    void OnCreate() override;
    void OnContactEnter(const eng::phys::Collision& collision) override;
    void OnAnimationEvent(std::string_view name, int arg) override;

private:
    void Explosion(bool withDamage);
    void DealDamage();

    std::array<eng::phys::RaycastHit, 10> _raycastHit2Ds{};
    bool _blockActivation = false;
    bool _explosionTriggered = false;
    bool _armed = false;
};

}  // namespace game
