#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/mechanics/TutorObservable.h"
#include "game/session/PlayContext.h"

namespace game {

class SessionData;
class TapObservable;

// Pulses a hand over a tap mechanic (a rotator button) while its chunk waits for the drawing, until the
// player taps it; the tap completes it, which lets a chained drawing tutorial show.
class TutorRotator : public TutorObservable, public PlayContextUser {
public:
    eng::Ref<eng::Entity> handHolder;
    eng::Ref<TapObservable> tapObservable;

    template <class B>
    static void Describe(B& b) {
        b.Field("handHolder", &TutorRotator::handHolder).Field("tapObservable", &TutorRotator::tapObservable);
    }

    void SetOnCompleteListener(std::function<void()> listener) override { _completionListener = std::move(listener); }

    void Start() override;
    void OnDestroy() override;

    bool IsPulsing() const { return _active; }

private:
    void Check();
    void Pulse();
    void OnTap();
    void Hide();

    std::function<void()> _completionListener;
    bool _active = false;
    SessionData* _sessionData = nullptr;
    eng::tw::Sequence _sequence;
    eng::Subscription _stateChanged;
};

}  // namespace game
