#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/session/PlayContext.h"

namespace game {

class FinishCup;
class SessionData;

// The level's finish: puts the player's cup in place of the placeholder, counts the balls it swallows
// against the session's target and drives the cup's fill, counter and face.
class FinishTrigger : public eng::Component, public PlayContextUser {
public:
    eng::Ref<FinishCup> finishCup;

    template <class B>
    static void Describe(B& b) {
        b.Field("finishCup", &FinishTrigger::finishCup);
    }

    // Counts into the context's session, puts the context's cup in place and reports to the context.
    void Init(PlayContext& context);

    FinishCup* GetFinishCup() const { return finishCup.Get(); }
    int GetCollectedCount() const { return _collectedBalls; }
    int GetCollectedBallsAmount() const { return _collectedBalls; }
    int GetBallsToWinAmount() const { return _ballsToWinAmount; }
    bool IsCounterActive() const { return _counterActive; }

    void Update(float dt) override;
    // Also reachable directly (tests, a finish without a cup trigger).
    void OnConsumeTriggerEnter(eng::phys::Collider& other);

private:
    void RefreshBallsToWinAmount(int amount);
    void UpdateCounterText();
    void UpdateCupFill();

    SessionData* _sessionData = nullptr;
    int _collectedBalls = 0;
    int _ballsToWinAmount = 0;
    bool _counterActive = false;
    bool _initialized = false;
};

}  // namespace game
