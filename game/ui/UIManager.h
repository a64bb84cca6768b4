#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class SessionData;

// The screens of the game scene. This first piece announces the fail screen; the screens themselves
// are built with the screen flow.
class UIManager : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    eng::Event<> OnFailPanelShown;

    void Init(SessionData& sessionData) { _sessionData = &sessionData; }
    void ShowFailPanel();
    bool IsFailPanelShown() const { return _failPanelShown; }

private:
    SessionData* _sessionData = nullptr;
    bool _failPanelShown = false;
};

}  // namespace game
