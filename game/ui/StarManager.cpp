/*
 * Turns the running count of arrived balls into up to three stars. Init copies the thresholds from
 * the game config over the built-in defaults, then SetBalls compares the count with them and
 * notifies the level label when a star is gained.
 */
#include "game/ui/StarManager.h"

#include "game/flow/GameManager.h"
#include "game/services/HubkitApp.h"
#include "game/data/GameVisualData.h"
#include "game/ui/LevelNumAndStartHolder.h"
#include "game/ui/StarCounter.h"

namespace game {

void StarManager::Init() {
    GameManager* manager = GameManager::Instance();
    if (auto* counter = starCounter.Get(); counter && manager && manager->GetGameVisualData())
        counter->Init(manager->GetGameVisualData()->GetStarCoins());
    if (auto* holder = levelNumAndStartHolder.Get()) holder->Init();
    const auto& config = HubkitApp::GetGameConfig();
    _firstStarCoeff = config.firstStarCoeff;
    _secondStarCoeff = config.secondStarCoeff;
    _thirdStarCoeff = config.thirdStarCoeff;
}

void StarManager::SetBalls(int ballsCount) {
    const float balls = static_cast<float>(ballsCount);
    const float reference = static_cast<float>(_finishBallsCount);
    int& c = _currentLevelStarCount;
    const int before = c;
    // Strict comparison, one step per call: with a reference of 100 and thresholds 0.8, 0.83 and
    // 0.85, 90 balls give a first star, and two more calls reach the third.
    if (c == 0 && balls > _firstStarCoeff * reference)
        c = 1;
    else if (c == 1 && balls > _secondStarCoeff * reference)
        c = 2;
    else if (c == 2 && balls > _thirdStarCoeff * reference)
        c = 3;
    if (c != before)
        if (auto* holder = levelNumAndStartHolder.Get()) holder->SetStar();
}

}  // namespace game
