#pragma once
#include "engine/core/Component.h"

namespace game {

class SessionData;

// The full-screen surface on which lines are drawn. This first piece only takes the session.
class BorderDrawController : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    void Init(SessionData& sessionData) { _sessionData = &sessionData; }
    SessionData* GetSessionData() const { return _sessionData; }

private:
    SessionData* _sessionData = nullptr;
};

}  // namespace game
