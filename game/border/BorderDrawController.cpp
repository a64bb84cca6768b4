/*
 * Filters pointer events for line drawing. Init must come first, as presses are ignored without
 * session data; an accepted press sets a flag that lets the following drags and the release
 * through.
 */
#include "game/border/BorderDrawController.h"

#include "game/border/BorderDrawLogic.h"
#include "game/session/SessionData.h"

namespace game {

void BorderDrawController::Init(SessionData& sessionData) {
    _sessionData = &sessionData;
    if (auto* logic = drawLogic.Get()) logic->Init(sessionData);
}

void BorderDrawController::OnPointerDown(const eng::input::PointerEventData& eventData) {
    if (!_sessionData || _sessionData->GetGameState() != GameState::BorderPhase ||
        _sessionData->GetBorderPhaseState() != BorderPhaseState::Draw)
        return;
    _sessionData->SendInputEvent();
    _processTouches = true;
    if (auto* logic = drawLogic.Get()) logic->OnPointerDown(eventData);
}

void BorderDrawController::OnDrag(const eng::input::PointerEventData& eventData) {
    if (!_processTouches) return;
    // The logic may end a line in mid-drag, for example at an anchor; the rest of the touch then
    // draws nothing.
    if (auto* logic = drawLogic.Get(); logic && logic->IsDrawing()) logic->OnDrag(eventData);
}

void BorderDrawController::OnPointerUp(const eng::input::PointerEventData&) {
    if (!_processTouches) return;
    if (auto* logic = drawLogic.Get(); logic && logic->IsDrawing()) logic->OnPointerUp();
    _processTouches = false;
    // Sent for each accepted press, even when the line ended earlier, so it pairs with
    // SendInputEvent.
    if (_sessionData) _sessionData->SendInputEndEvent();
}

}  // namespace game
