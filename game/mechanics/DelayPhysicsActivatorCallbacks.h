#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/session/PlayContext.h"

namespace game {

class SessionData;

// Tells the mechanics on its object when their chunk's balls start to fall (activation, which may fire
// on several state changes) and when that chunk has succeeded (deactivation, once and final).
class DelayPhysicsActivatorCallbacks : public eng::Component, public PlayContextUser {
public:
    template <class B>
    static void Describe(B&) {}

    eng::Event<> ActivatePhysicsEvent;
    eng::Event<> DeactivatePhysicsEvent;

    bool IsActivated() const { return _activated; }
    bool IsDeactivated() const { return _isDeactivated; }

    void Start() override;

private:
    void Check();

    SessionData* _sessionData = nullptr;
    eng::Subscription _subscription;
    bool _activated = false;
    bool _isDeactivated = false;
};

}  // namespace game
