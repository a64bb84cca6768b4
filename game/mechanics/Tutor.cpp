/*
 * Session state changes and the completion of prevTutor both lead to Show, which needs the drawing
 * phase to be on and no earlier tutor pending. Showing starts the hand's run and the dotting
 * routine and listens for the first draw input. That input, or the phase ending, leads to Hide,
 * which drops the subscriptions, stops the run and routine and sets a flag that blocks any later
 * showing.
 */
#include "game/mechanics/Tutor.h"

#include "engine/core/Entity.h"
#include "engine/render/TrailRenderer.h"
#include "game/mechanics/CurrentChunk.h"
#include "game/session/SessionData.h"

namespace game {

void Tutor::OnCreate() {
    if (auto* t = trail.Get()) t->emitting = false;
    pathPoints = TutorHandRun::WorldPositions(tutorPoints);
}

void Tutor::Start() {
    if (auto* prev = prevTutor.Get()) {
        _waitingForPrevTutor = true;
        prev->SetOnCompleteListener([this] { OnPrevTutorComplete(); });
    }
    if (auto* h = hand.Get()) h->SetActive(false);
    _sessionData = ContextSession();
    if (!_sessionData) return;
    _stateChanged = _sessionData->OnStateChanged.Subscribe([this] { Check(); });
    // The phase may already be on, in which case no state change would announce it.
    Check();
}

void Tutor::OnDestroy() {
    _run.Stop();
    _stateChanged = {};
    _drawInput = {};
}

bool Tutor::ShowingCondition() const {
    if (!_sessionData) return false;
    if (forLassoPart) return _sessionData->IsLassoPhaseState(LassoPhaseState::Draw);
    return CurrentChunk::IsBorderStateHere(*_sessionData, GetEntity(), BorderPhaseState::Draw);
}

void Tutor::Check() {
    if (_hiddenForGood) return;
    if (ShowingCondition()) {
        // Set even while prevTutor is pending, because OnPrevTutorComplete shows the hand only if
        // the phase is on.
        _active = true;
        if (!_waitingForPrevTutor) Show();
    } else if (_active) {
        Hide();
    }
}

void Tutor::Show() {
    if (_shown || _hiddenForGood || !_sessionData) return;
    _shown = true;
    _drawInput = _sessionData->SubscribeOnDrawInput([this] { Hide(); });
    eng::Entity* h = hand.Get();
    if (!h) return;
    h->SetActive(true);
    _dotting = StartRoutine(Dotting());
    _run.Start(*h, trail.Get(), pathPoints, cicleTutorDuration);
}

void Tutor::OnPrevTutorComplete() {
    if (!_active) return;
    _waitingForPrevTutor = false;
    Show();
}

// Hidden for good: the object goes inactive and no later state brings it back.
void Tutor::Hide() {
    _active = false;
    _shown = false;
    _hiddenForGood = true;
    _drawInput = {};
    _stateChanged = {};
    _run.Stop();
    StopRoutine(_dotting);
    GetEntity().SetActive(false);
}

eng::Routine Tutor::Dotting() {
    for (;;) {
        co_await eng::wait::Seconds(punctInterval);
        // Flipping emission at each interval breaks the trail into dashes: with 0.1, a tenth of a
        // second on and a tenth off.
        if (auto* t = trail.Get()) t->emitting = !t->emitting;
    }
}

}  // namespace game
