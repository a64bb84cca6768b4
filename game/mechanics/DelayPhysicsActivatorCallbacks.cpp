#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"

#include "engine/content/TypeBuilder.h"
#include "game/core/SessionData.h"
#include "game/mechanics/MechanicsUtils.h"

namespace game {

LASSODROP_REGISTER_TYPE(DelayPhysicsActivatorCallbacks, "DelayPhysicsActivatorCallbacks");

void DelayPhysicsActivatorCallbacks::Start() {
    SessionData* session = MechanicsUtils::FindSessionData();
    if (!session) return;
    _stateSubscription = session->OnStateChanged.Subscribe([this] { Check(); });
    Check();
}

void DelayPhysicsActivatorCallbacks::OnDestroy() { _stateSubscription = {}; }

void DelayPhysicsActivatorCallbacks::Check() {
    if (_isDeactivated) return;
    SessionData* session = MechanicsUtils::FindSessionData();
    if (!session || session->GetGameState() != GameState::BorderPhase) return;
    if (!MechanicsUtils::IsInsideCurrentChunk(GetEntity(), *session)) return;
    if (_activated && session->IsBorderPhaseState(BorderPhaseState::Success)) {
        _isDeactivated = true;
        DeactivatePhysicsEvent.Invoke();
    } else if (session->IsBorderPhaseState(BorderPhaseState::BallsFalling)) {
        _activated = true;
        ActivatePhysicsEvent.Invoke();
    }
}

}  // namespace game
