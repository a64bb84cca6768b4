#include "game/ui/WinNavigationController.h"

#include "game/balls/GameUtils.h"
#include "game/core/GameManager.h"
#include "game/core/SessionData.h"
#include "game/data/GameData.h"
#include "game/services/AdsPlacements.h"
#include "game/services/AnalyticsService.h"

namespace game {

void WinNavigationController::OnLevelCompleted(GameManager& gameManager, int stars) {
    const SessionData& session = gameManager.GetSessionData();
    AnalyticsService::Instance().TrackLevelComplete(session.GetLevelNumberForAnalytics());
    GameUtils::TrySetStarsForLevel(session.GetLevelIndex(), stars);
    GameData::Inst().IncCurrentLevelIndex();
    gameManager.RestartWithInterstitial(std::string(AdsPlacements::InterWinNext), false);
}

}  // namespace game
