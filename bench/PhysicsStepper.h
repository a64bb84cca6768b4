#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

namespace bench {

// Steps the physics as the game does: two solver steps per fixed tick, after the other components' hooks.
struct PhysicsStepper : eng::Component {
    eng::phys::Physics2D* physics = nullptr;
    int ExecutionOrder() const override { return 1000; }
    void PhysicsStep(float dt) override {
        physics->Simulate(dt);
        physics->Simulate(dt);
    }
};

}  // namespace bench
