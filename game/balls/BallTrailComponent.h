#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Body.h"
#include "engine/render/TrailRenderer.h"

namespace game {

// A ball's motion trail: it shows only while the ball moves faster than 5 units per second and grows to
// 1.5 times its length from speed √50 up.
class BallTrailComponent : public eng::Component {
public:
    static constexpr float MinVelocity = 5;
    static constexpr float MinVelocitySquared = 25;

    eng::Ref<eng::gfx::TrailRenderer> trail;
    eng::Ref<eng::phys::Body> rigidbody;

    template <class B>
    static void Describe(B& b) {
        b.Field("trail", &BallTrailComponent::trail).Field("rigidbody", &BallTrailComponent::rigidbody);
    }

    void OnCreate() override;
    // The trail's colour, fading to clear at its end.
    void SetColor(eng::Color color);
    void SetWidth(float width);
    void ForcePause();
    void ResetForcePause() { _forcePaused = false; }
    bool IsForcePaused() const { return _forcePaused; }
    float GetDefaultTime() const { return _defaultTime; }

    void PhysicsStep(float fixedDt) override;

private:
    float _defaultTime = 0;
    bool _forcePaused = false;
};

}  // namespace game
