/*
 * Enables an animator while the lasso or border drawing phase is on, until the first draw input or
 * the end of the phase hides the object for good. Covering screens switch the object off and on in
 * between without ending the tutorial, so _active records that it is running even while the object
 * is inactive.
 */
#include "game/mechanics/TutorDanger.h"

#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "game/session/PlayContext.h"
#include "game/session/SessionData.h"

namespace game {

void TutorDanger::Start() {
    PlayContext* context = Context();
    _sessionData = context ? context->GetSession() : nullptr;
    if (!_sessionData) return;
    _stateChanged = _sessionData->OnStateChanged.Subscribe([this] { Check(); });
    // The context cannot be null here, since the session was obtained through it.
    for (const PlayContext::CoveringScreen& screen : context->GetCoveringScreens()) {
        if (screen.onShow) _covers.push_back(screen.onShow->Subscribe([this] { OnCovered(); }));
        if (screen.onHide) _covers.push_back(screen.onHide->Subscribe([this] { OnUncovered(); }));
    }
    Check();
}

void TutorDanger::OnDestroy() {
    _stateChanged = {};
    _drawInput = {};
    _covers.clear();
}

void TutorDanger::Check() {
    if (_hiddenForGood || !_sessionData) return;
    const bool due = forLassoPart ? _sessionData->IsLassoPhaseState(LassoPhaseState::Draw)
                                  : _sessionData->IsBorderPhaseState(BorderPhaseState::Draw);
    if (due) {
        // Further state changes within the same phase must not subscribe to the draw input again.
        if (!_active) Show();
    } else if (_active) {
        Hide();
    }
}

void TutorDanger::Show() {
    _active = true;
    _drawInput = _sessionData->SubscribeOnDrawInput([this] { Hide(); });
    if (auto* a = animator.Get()) a->SetEnabled(true);
}

// Hidden for good: later stages and covering screens leave it off.
void TutorDanger::Hide() {
    _active = false;
    _hiddenForGood = true;
    _drawInput = {};
    _stateChanged = {};
    // Without these subscriptions, a screen closing later no longer reaches OnUncovered.
    _covers.clear();
    GetEntity().SetActive(false);
}

void TutorDanger::OnCovered() {
    // _active stays set, which is how OnUncovered knows to bring the object back.
    if (_active) GetEntity().SetActive(false);
}

void TutorDanger::OnUncovered() {
    if (_active) GetEntity().SetActive(true);
}

}  // namespace game
