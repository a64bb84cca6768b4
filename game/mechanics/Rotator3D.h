#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

// Turns its object about its own axes, a decoration.
class Rotator3D : public eng::Component {
public:
    eng::Vec3 Speed;

    template <class B>
    static void Describe(B& b) {
        b.Field("Speed", &Rotator3D::Speed);
    }

    void PhysicsStep(float fixedDt) override { GetTransform().RotateLocal(Speed * fixedDt); }
};

}  // namespace game
