#pragma once
#include "engine/core/Component.h"
#include "game/mechanics/ForceFieldBodies.h"

namespace game {

// A belt: balls rolling on it are pushed along its local -x (clockwise) or +x and pass through other
// balls meanwhile.
class Accelerator : public eng::Component {
public:
    float force = 20;
    bool isClockwise = false;

    template <class B>
    static void Describe(B& b) {
        b.Field("force", &Accelerator::force).Field("isClockwise", &Accelerator::isClockwise);
    }

    void Start() override;
    void PhysicsStep(float fixedDt) override;
    void OnContactEnter(const eng::phys::Collision& collision) override;
    void OnContactExit(const eng::phys::Collision& collision) override;

private:
    ForceFieldBodies _touching;
    eng::Vec2 _direction{1, 0};
};

}  // namespace game
