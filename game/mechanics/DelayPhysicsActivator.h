#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/session/PlayContext.h"

namespace eng::phys {
class Body;
}

namespace game {

class SessionData;

// Keeps its body static while the player draws; the body turns dynamic when its chunk's balls fall and
// static again, for good, when that chunk succeeds.
class DelayPhysicsActivator : public eng::Component, public PlayContextUser {
public:
    template <class B>
    static void Describe(B&) {}

    bool IsActivated() const { return _activated; }

    void OnCreate() override;
    void Start() override;

private:
    void Check();

    eng::phys::Body* _rigidbody = nullptr;
    SessionData* _sessionData = nullptr;
    eng::Subscription _subscription;
    bool _activated = false;
};

}  // namespace game
