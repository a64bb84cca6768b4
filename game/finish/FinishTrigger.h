#pragma once
#include "engine/core/Component.h"

namespace game {

class SessionData;

// The level's finish: counts the balls that fall into it against the session's target. This first
// piece counts and swallows every registered small ball entering its trigger; the cup styles, the
// counter and the celebrations are built on top of it.
class FinishTrigger : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    void Init(SessionData& sessionData);
    int GetCollectedBallsAmount() const { return _collectedBalls; }
    int GetBallsToWinAmount() const { return _ballsToWinAmount; }

    void OnTriggerEnter(eng::phys::Collider& other) override;

private:
    int _collectedBalls = 0;
    int _ballsToWinAmount = 0;
    bool _initialized = false;
};

}  // namespace game
