/*
 * Ties the skip button's visibility to the session state and turns a successful ad into a level
 * skip. The constructor registers the click callback; SetActive starts following the state, and
 * each change is judged afresh by IsOffered.
 */
#include "game/ui/SkipButtonHandler.h"

#include <string>

#include "engine/core/Entity.h"
#include "game/level/ChunkedLevel.h"
#include "game/flow/GameManager.h"
#include "game/session/SessionData.h"
#include "game/services/AdsPlacements.h"
#include "game/ui/RewardedButtonHandler.h"

namespace game {

// The session is kept as a plain pointer and must outlive this object.
SkipButtonHandler::SkipButtonHandler(RewardedButtonHandler& btnSkip, SessionData& sessionData)
    : _btnSkip(&btnSkip), _sessionData(&sessionData) {
    btnSkip.Init(std::string(AdsPlacements::RewardedSkipLevelHud), &SkipButtonHandler::OnSkipClick);
}

void SkipButtonHandler::SetActive() {
    _stateChanged = _sessionData->OnStateChanged.Subscribe([this] { OnStateChanged(); });
    // The subscription only reports later changes, so the current state is applied at once.
    OnStateChanged();
}

bool SkipButtonHandler::IsOffered(const SessionData& session) {
    if (session.GetGameState() == GameState::LassoPhase) {
        switch (session.GetLassoPhaseState()) {
            case LassoPhaseState::Draw:
            case LassoPhaseState::Squeeze: return true;
            case LassoPhaseState::Fail: return false;
            // A solo lasso level ends with this success; otherwise, or without a level, the button
            // stays.
            case LassoPhaseState::Success: {
                const ChunkedLevel* level = session.GetCurrentLevel();
                return !(level && level->IsSoloLassoChunkedLevel());
            }
        }
        return false;
    }
    // Every game state other than LassoPhase is judged by the border phase.
    switch (session.GetBorderPhaseState()) {
        case BorderPhaseState::Draw:
        case BorderPhaseState::BallsFalling: return true;
        default: return false;
    }
}

void SkipButtonHandler::OnStateChanged() {
    if (RewardedButtonHandler* button = _btnSkip.Get()) button->GetEntity().SetActive(IsOffered(*_sessionData));
}

void SkipButtonHandler::OnSkipClick(bool success) {
    if (!success) return;
    if (GameManager* manager = GameManager::Instance()) manager->SkipLevel();
}

}  // namespace game
