/*
 * A component that tracks the bodies inside its trigger and flips its polarity through a tween.
 * Describe binds the authored fields by name, while the private members hold runtime state: the
 * tracked bodies, the flip tween, two subscriptions and the lock flag. The public getters read
 * that state directly.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/mechanics/ForceFieldBodies.h"

namespace game {

// Forward declarations are enough because this header only holds these two types through eng::Ref;
// code that calls their members must include their headers.
class TapButton;
class TapObservableComponent;

// A magnet beam: balls on it lose their speed and drift along it (towards -x while isMagnetic, +x
// otherwise). Its button flips it while the player draws.
class MagnetBalk : public eng::Component {
public:
    static constexpr float FlipDuration = 0.4f;

    float force = 60;
    bool isMagnetic = true;
    eng::Ref<TapButton> tapButton;
    eng::Ref<eng::gfx::Renderer> magnetBalkRenderer;
    std::shared_ptr<eng::gfx::Material> plusMaterial;
    std::shared_ptr<eng::gfx::Material> minusMaterial;
    eng::Ref<eng::gfx::ParticleEffect> particleSystem;
    eng::Ref<eng::phys::BoxCollider> boxCollider;
    eng::Ref<eng::Entity> magnetTransformObject;
    eng::Ref<eng::gfx::Renderer> buttonRenderer;

    // The strings are the binding keys, so renaming a member is harmless but changing a string
    // breaks the match with existing authored data.
    template <class B>
    static void Describe(B& b) {
        b.Field("force", &MagnetBalk::force)
            .Field("isMagnetic", &MagnetBalk::isMagnetic)
            .Field("tapButton", &MagnetBalk::tapButton)
            .Field("magnetBalkRenderer", &MagnetBalk::magnetBalkRenderer)
            .Field("plusMaterial", &MagnetBalk::plusMaterial)
            .Field("minusMaterial", &MagnetBalk::minusMaterial)
            .Field("particleSystem", &MagnetBalk::particleSystem)
            .Field("boxCollider", &MagnetBalk::boxCollider)
            .Field("magnetTransformObject", &MagnetBalk::magnetTransformObject)
            .Field("buttonRenderer", &MagnetBalk::buttonRenderer);
    }

    void Flip();
    // Derived from the tween itself, so there is no separate flag to keep in step with it.
    bool IsFlipping() const { return _flipTween.IsActive(); }
    bool IsLocked() const { return _locked; }
    int GetBodiesCount() const { return _rigidbodies.Count(); }
    // The unit drift direction in world space.
    eng::Vec2 GetDriftDirection() const;

    void OnCreate() override;
    void PhysicsStep(float fixedDt) override;
    void OnTriggerEnter(eng::phys::Collider& other) override;
    void OnTriggerExit(eng::phys::Collider& other) override;

private:
    void SubscribeFlip();
    void ShowParticles();
    void ApplyMaterial();

    ForceFieldBodies _rigidbodies;
    eng::Ref<TapObservableComponent> _tapObservableComponent;
    // The handles are kept as members because they hold the subscriptions; assigning an empty one
    // drops it.
    eng::Subscription _flipSubscription;
    eng::Subscription _activateSubscription;
    eng::tw::Tween _flipTween;
    bool _locked = false;
};

}  // namespace game
