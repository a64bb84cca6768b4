/*
 * Turns session state changes into two events for the object's own chunk, with _isDeactivated as
 * the final latch.
 */
#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"

#include "engine/core/Entity.h"
#include "game/session/SessionData.h"
#include "game/mechanics/CurrentChunk.h"

namespace game {

void DelayPhysicsActivatorCallbacks::Start() {
    _sessionData = ContextSession();
    if (!_sessionData) return;
    _subscription = _sessionData->OnStateChanged.Subscribe([this] { Check(); });
    // Can fire ActivatePhysicsEvent at once, so a listener that needs this first call must
    // subscribe before Start runs.
    Check();
}

void DelayPhysicsActivatorCallbacks::Check() {
    if (_isDeactivated || !_sessionData) return;
    if (_activated && CurrentChunk::IsBorderStateHere(*_sessionData, GetEntity(), BorderPhaseState::Success)) {
        // Set before the event, so a handler that leads back into Check finds it closed.
        _isDeactivated = true;
        DeactivatePhysicsEvent.Invoke();
    } else if (CurrentChunk::IsBorderStateHere(*_sessionData, GetEntity(), BorderPhaseState::BallsFalling)) {
        _activated = true;
        ActivatePhysicsEvent.Invoke();
    }
}

}  // namespace game
