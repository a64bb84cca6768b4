#pragma once
#include "engine/core/Component.h"
#include "game/mechanics/ForceFieldBodies.h"

namespace game {

// Pulls the ordinary balls inside its trigger towards its centre (bubbled balls are left alone).
class SuctionZone : public eng::Component {
public:
    float suctionForce = 4;

    template <class B>
    static void Describe(B& b) {
        b.Field("suctionForce", &SuctionZone::suctionForce);
    }

    void PhysicsStep(float fixedDt) override;
    void OnTriggerEnter(eng::phys::Collider& other) override;
    void OnTriggerExit(eng::phys::Collider& other) override;

private:
    ForceFieldBodies _staying;
};

}  // namespace game
