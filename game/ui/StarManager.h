#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class LevelNumAndStartHolder;
class StarCounter;

// Counts the stars of the attempt as balls reach the finish and lights them on the heads-up display.
class StarManager : public eng::Component {
public:
    eng::Ref<StarCounter> starCounter;
    eng::Ref<LevelNumAndStartHolder> levelNumAndStartHolder;

    template <class B>
    static void Describe(B& b) {
        b.Field("starCounter", &StarManager::starCounter)
            .Field("levelNumAndStartHolder", &StarManager::levelNumAndStartHolder);
    }

    void Init();
    // The reference count: balls to win over the first star coefficient (the finish sets it).
    void SetFinishBallsCount(int count) { _finishBallsCount = count; }
    int GetFinishBallsCount() const { return _finishBallsCount; }
    // The running count of arrived balls; at most one more star per call.
    void SetBalls(int ballsCount);
    int CurrentLevelStarCount() const { return _currentLevelStarCount; }
    StarCounter* GetStarCounter() const { return starCounter.Get(); }

private:
    int _finishBallsCount = 0;
    float _firstStarCoeff = 0.8f;
    float _secondStarCoeff = 0.83f;
    float _thirdStarCoeff = 0.85f;
    int _currentLevelStarCount = 0;
};

}  // namespace game
