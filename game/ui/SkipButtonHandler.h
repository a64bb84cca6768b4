#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class RewardedButtonHandler;
class SessionData;

// Drives the heads-up skip button: offered for a rewarded ad while the attempt is in play (drawing,
// squeezing, balls falling), hidden once a stage is decided; a watched ad skips the level.
class SkipButtonHandler {
public:
    SkipButtonHandler(RewardedButtonHandler& btnSkip, SessionData& sessionData);

    // From the first drawing touch on, the button follows the attempt's state.
    void SetActive();
    // Whether the button is offered in the attempt's current state.
    static bool IsOffered(const SessionData& sessionData);

private:
    void OnStateChanged();
    static void OnSkipClick(bool success);

    eng::Ref<RewardedButtonHandler> _btnSkip;
    SessionData* _sessionData;
    eng::Subscription _stateChanged;
};

}  // namespace game
