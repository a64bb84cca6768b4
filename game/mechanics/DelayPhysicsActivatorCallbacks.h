#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// Tells a mechanic when its chunk's balls start to fall (activation, may come again on later state
// changes) and when that chunk has succeeded (deactivation, once and final).
class DelayPhysicsActivatorCallbacks : public eng::Component {
public:
    eng::Event<> ActivatePhysicsEvent;
    eng::Event<> DeactivatePhysicsEvent;

    template <class B>
    static void Describe(B&) {}

    bool IsActivated() const { return _activated; }
    bool IsDeactivated() const { return _isDeactivated; }

    void Start() override;
    void OnDestroy() override;

private:
    void Check();
    eng::Subscription _stateSubscription;
    bool _activated = false;
    bool _isDeactivated = false;
};

}  // namespace game
