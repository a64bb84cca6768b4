#pragma once
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "game/session/PlayContext.h"

namespace game {

// Added to a ball by a bubble zone: the ball floats up inside a bubble, on a bubble layer that passes
// through other balls, until the bubble bursts at a "BubbleZone" ceiling.
class BubbleBall : public eng::Component, public PlayContextUser {
public:
    static constexpr float GravityFactor = -0.3f;
    static constexpr const char* CeilingTag = "BubbleZone";

    template <class B>
    static void Describe(B&) {}

    // Moves the ball (and its bubble visual, when there is one) to a bubble layer.
    void SetSphere(eng::Entity* sphere);
    eng::Entity* GetSphere() const { return _sphere.Get(); }

    void OnCreate() override;
    void OnContactEnter(const eng::phys::Collision& collision) override;

private:
    void Burst();

    eng::Ref<eng::phys::Body> _rigidbody;
    float _startGravity = 1;
    int _startLayer = 0;
    eng::Ref<eng::Entity> _sphere;
    bool _burst = false;
};

}  // namespace game
