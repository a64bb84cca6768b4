#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// A marker that flies straight ahead until it hits something solid or its gun hides the trajectory.
class TrajectoryObject : public eng::Component {
public:
    float speed = 0;

    template <class B>
    static void Describe(B& b) {
        b.Field("speed", &TrajectoryObject::speed);
    }

    // The gun's hide event; the marker destroys itself when it fires (until the marker is disabled).
    void SetHideListener(eng::Event<>& onHideTrajectory);

    void Update(float dt) override;
    void OnTriggerEnter(eng::phys::Collider& other) override;
    void OnDisable() override { _hideSubscription.Reset(); }

private:
    eng::Subscription _hideSubscription;
};

}  // namespace game
