#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Body.h"
#include "game/mechanics/FanTrigger.h"

namespace game {

// A free wheel that spins itself up to rotateSpeedLimit (degrees per second); fans push it like a ball.
class Rotator : public eng::Component, public FanTrigger {
public:
    eng::Ref<eng::phys::Body> rigidbody;
    float rotateSpeedLimit = 30;
    float speedStep = 5;

    template <class B>
    static void Describe(B& b) {
        b.Field("rigidbody", &Rotator::rigidbody)
            .Field("rotateSpeedLimit", &Rotator::rotateSpeedLimit)
            .Field("speedStep", &Rotator::speedStep);
    }

    void PhysicsStep(float) override {
        if (rigidbody && rigidbody->AngularVelocity() < rotateSpeedLimit)
            rigidbody->SetAngularVelocity(rigidbody->AngularVelocity() + speedStep);
    }
};

}  // namespace game
