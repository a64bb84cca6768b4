/*
 * Declares a round force field whose direction hangs on one flag, isMagnetic. The same flag picks
 * the colour and size curve of the particles, so at run time it should be changed through Toggle,
 * which keeps force, sound and picture together; writing it directly alters the force alone. The
 * collider's radius is read once, on creation.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/mechanics/ForceFieldBodies.h"
#include "game/mechanics/TapButton.h"

namespace game {

// Attracts (isMagnetic) or repels the balls inside its circle; its tap button flips it at any time.
class Magnet : public eng::Component {
public:
    // Particle start size per unit of radius: a radius of 4 gives a size of 9.
    static constexpr float RadiusMultiplier = 2.25f;

    float force = 60;
    bool isMagnetic = true;
    eng::Ref<eng::phys::CircleCollider> circleCollider;
    eng::Ref<TapButton> tapButton;
    eng::Ref<eng::gfx::ParticleEffect> magnetParticles;
    // The plus colour and curve go with repelling, the minus ones with attracting.
    eng::Color plusColor{1, 0.3f, 0.3f, 1};
    eng::Color minusColor{0.3f, 0.5f, 1, 1};
    // Particle size over lifetime: repelling rings grow outwards, attracting ones shrink inwards.
    eng::gfx::Curve plusCurve = eng::gfx::Curve::Linear(0.2f, 1);
    eng::gfx::Curve minusCurve = eng::gfx::Curve::Linear(1, 0.2f);

    template <class B>
    static void Describe(B& b) {
        b.Field("force", &Magnet::force)
            .Field("isMagnetic", &Magnet::isMagnetic)
            .Field("circleCollider", &Magnet::circleCollider)
            .Field("tapButton", &Magnet::tapButton)
            .Field("magnetParticles", &Magnet::magnetParticles)
            .Field("plusColor", &Magnet::plusColor)
            .Field("minusColor", &Magnet::minusColor)
            .Field("plusCurve", &Magnet::plusCurve)
            .Field("minusCurve", &Magnet::minusCurve);
    }

    void Toggle();
    // May still count destroyed bodies until the next physics step clears them out.
    int GetBodiesCount() const { return _rigidbodies.Count(); }

    void OnCreate() override;
    void PhysicsStep(float fixedDt) override;
    void OnTriggerEnter(eng::phys::Collider& other) override;
    void OnTriggerExit(eng::phys::Collider& other) override;

private:
    void ShowField();

    ForceFieldBodies _rigidbodies;
    float _radius = 0;
};

}  // namespace game
