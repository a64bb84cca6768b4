#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/mechanics/TutorHandRun.h"
#include "game/session/PlayContext.h"

namespace eng::gfx {
class TrailRenderer;
}

namespace game {

// A drawing hand that starts after timeToHint seconds of real time without a draw touch (however fast
// or slow the game runs) and repeats until the first touch, which hides it for good.
class Hint : public eng::Component, public PlayContextUser {
public:
    float timeToHint = 5;
    float cicleTutorDuration = 2;
    std::vector<eng::Ref<eng::Entity>> tutorPoints;
    eng::Ref<eng::Entity> hand;
    eng::Ref<eng::gfx::TrailRenderer> trail;

    template <class B>
    static void Describe(B& b) {
        b.Field("timeToHint", &Hint::timeToHint)
            .Field("cicleTutorDuration", &Hint::cicleTutorDuration)
            .Field("tutorPoints", &Hint::tutorPoints)
            .Field("hand", &Hint::hand)
            .Field("trail", &Hint::trail);
    }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    bool IsShown() const { return _run.IsRunning(); }
    const std::vector<eng::Vec3>& GetPathPoints() const { return pathPoints; }

private:
    eng::Routine WaitAndRun();
    void Hide();

    std::vector<eng::Vec3> pathPoints;
    eng::Subscription _drawInput;
    TutorHandRun _run;
};

}  // namespace game
