#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/mechanics/TutorHandRun.h"
#include "game/mechanics/TutorObservable.h"
#include "game/session/PlayContext.h"

namespace eng::gfx {
class TrailRenderer;
}

namespace game {

class SessionData;

// A drawing tutorial: a hand runs along a dotted path over the place to draw while its phase (the lasso,
// or its own border chunk) waits for the drawing, optionally only once prevTutor has completed. The
// first draw touch, or the end of that wait, hides it for good.
class Tutor : public eng::Component, public PlayContextUser {
public:
    bool forLassoPart = false;
    float cicleTutorDuration = 5;
    float punctInterval = 0.1f;
    std::vector<eng::Ref<eng::Entity>> tutorPoints;
    eng::Ref<eng::Entity> hand;
    eng::Ref<eng::gfx::TrailRenderer> trail;
    eng::Ref<TutorObservable> prevTutor;

    template <class B>
    static void Describe(B& b) {
        b.Field("forLassoPart", &Tutor::forLassoPart)
            .Field("cicleTutorDuration", &Tutor::cicleTutorDuration)
            .Field("punctInterval", &Tutor::punctInterval)
            .Field("tutorPoints", &Tutor::tutorPoints)
            .Field("hand", &Tutor::hand)
            .Field("trail", &Tutor::trail)
            .Field("prevTutor", &Tutor::prevTutor);
    }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    const std::vector<eng::Vec3>& GetPathPoints() const { return pathPoints; }
    bool IsShown() const { return _shown; }
    bool IsWaitingForPrevTutor() const { return _waitingForPrevTutor; }
    bool IsHiddenForGood() const { return _hiddenForGood; }

private:
    void Check();
    bool ShowingCondition() const;
    void Show();
    void Hide();
    void OnPrevTutorComplete();
    eng::Routine Dotting();

    std::vector<eng::Vec3> pathPoints;
    bool _waitingForPrevTutor = false;
    bool _active = false;
    bool _shown = false;
    bool _hiddenForGood = false;
    SessionData* _sessionData = nullptr;
    eng::Subscription _stateChanged;
    eng::Subscription _drawInput;
    eng::RoutineHandle _dotting;
    TutorHandRun _run;
};

}  // namespace game
