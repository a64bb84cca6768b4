/*
 * Rechecks on each session state change whether the object is in the current chunk, and acts on
 * the change from inside to outside.
 */
#include "game/mechanics/PostChunkDeactivator.h"

#include "engine/core/Entity.h"
#include "game/session/SessionData.h"
#include "game/mechanics/CurrentChunk.h"
#include "game/mechanics/Deactivatable.h"

namespace game {

void PostChunkDeactivator::Start() {
    _sessionData = ContextSession();
    if (!_sessionData) return;
    _subscription = _sessionData->OnStateChanged.Subscribe([this] { Check(); });
    // The chunk may already be current, with no state change coming to report it.
    Check();
}

// The subscription dies with the component, so a destroyed bomb is never checked.
void PostChunkDeactivator::Check() {
    if (!_sessionData || GetEntity().PendingDestroy()) return;
    const bool inside = CurrentChunk::Contains(*_sessionData, GetEntity());
    // Being outside before the first time inside does not count as leaving.
    if (!_activated) {
        if (inside) _activated = true;
        return;
    }
    if (inside) return;
    _activated = false;
    // Unsubscribed first, so a state change during Deactivate cannot lead back here.
    _subscription.Reset();
    if (auto* target = GetComponent<Deactivatable>()) target->Deactivate();
}

}  // namespace game
