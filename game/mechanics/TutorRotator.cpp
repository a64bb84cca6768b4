/*
 * Pulses a hand while this chunk's border stage is in its Draw state. Start hooks Check to session
 * state changes and OnTap to the tap observable; Check then moves between Pulse and Hide. Hide
 * drops both hooks and deactivates the entity, so this component does not start pulsing again by
 * itself.
 */
#include "game/mechanics/TutorRotator.h"

#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/CurrentChunk.h"
#include "game/mechanics/TapObservable.h"
#include "game/session/SessionData.h"

namespace game {

void TutorRotator::Start() {
    _sessionData = ContextSession();
    if (_sessionData) _stateChanged = _sessionData->OnStateChanged.Subscribe([this] { Check(); });
    // The listener holds a Ref and tests it, so a tap arriving after this component is gone does
    // nothing.
    if (auto* tap = tapObservable.Get()) tap->SetOnTapListener([self = eng::Ref<TutorRotator>(this)] {
        if (self) self->OnTap();
    });
    if (auto* holder = handHolder.Get()) holder->SetActive(false);
    // The state may already be due, and no change event would report that.
    Check();
}

void TutorRotator::OnDestroy() {
    _sequence.Kill();
    _stateChanged = {};
}

void TutorRotator::Check() {
    const bool due = _sessionData && CurrentChunk::IsBorderStateHere(*_sessionData, GetEntity(), BorderPhaseState::Draw);
    if (due) {
        // State changes can repeat while the pulse is due; the flag prevents a second sequence.
        if (!_active) Pulse();
    } else if (_active) {
        Hide();
    }
}

void TutorRotator::Pulse() {
    eng::Entity* holder = handHolder.Get();
    // Set even without a holder, so that leaving the Draw state still reaches Hide.
    _active = true;
    if (!holder) return;
    holder->SetActive(true);
    eng::Transform& t = holder->GetTransform();
    // One loop lasts 0.5 + 0.3 + 0.3 + 1.0 = 2.1 seconds.
    _sequence = eng::tw::NewSequence();
    _sequence.AppendInterval(0.5f)
        .Append(eng::tw::Scale(t, 0.5f, 0.3f).SetEase(eng::tw::Ease::OutCubic))
        .Append(eng::tw::Scale(t, 1.f, 0.3f).SetEase(eng::tw::Ease::OutCubic))
        .AppendInterval(1.f);
    _sequence.SetLoops(-1).SetLink(*holder);
}

void TutorRotator::OnTap() {
    // The listener runs before Hide deactivates the entity, and a tap completes the tutorial even
    // if the hand was not pulsing.
    if (_completionListener) _completionListener();
    Hide();
}

void TutorRotator::Hide() {
    _active = false;
    _sequence.Kill();
    if (auto* tap = tapObservable.Get()) tap->SetOnTapListener({});
    _stateChanged = {};
    GetEntity().SetActive(false);
}

}  // namespace game
