#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/session/PlayContext.h"

namespace game {

class SessionData;

// Calls Deactivate on its object's Deactivatable once the object's chunk has been current and is left.
class PostChunkDeactivator : public eng::Component, public PlayContextUser {
public:
    template <class B>
    static void Describe(B&) {}

    void Start() override;

private:
    void Check();

    SessionData* _sessionData = nullptr;
    eng::Subscription _subscription;
    bool _activated = false;
};

}  // namespace game
