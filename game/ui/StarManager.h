#pragma once
#include "engine/core/Component.h"

namespace game {

// Counts the stars of the attempt as balls reach the finish. The star panels and counter are added
// with the screens.
class StarManager : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    void Init();
    void SetFinishBallsCount(int count) { _finishBallsCount = count; }
    int GetFinishBallsCount() const { return _finishBallsCount; }
    // At most one more star per call.
    void SetBalls(int ballsCount);
    int CurrentLevelStarCount() const { return _currentLevelStarCount; }

private:
    int _finishBallsCount = 0;
    float _firstStarCoeff = 0.8f;
    float _secondStarCoeff = 0.83f;
    float _thirdStarCoeff = 0.85f;
    int _currentLevelStarCount = 0;
};

}  // namespace game
