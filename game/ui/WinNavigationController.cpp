#include "game/ui/WinNavigationController.h"

#include "game/balls/GameUtils.h"
#include "game/core/GameManager.h"
#include "game/core/SessionData.h"
#include "game/data/GameData.h"
#include "game/services/AdsPlacements.h"
#include "game/services/AnalyticsService.h"
#include "game/services/HapticService.h"
#include "game/ui/UIManager.h"

namespace game {

void WinNavigationController::OnLevelCompleted(GameManager& gameManager, int stars) {
    const SessionData& session = gameManager.GetSessionData();
    const int deltaStars = GameUtils::TrySetStarsForLevel(session.GetLevelIndex(), stars);
    GameData::Inst().IncCurrentLevelIndex();
    AnalyticsService::Instance().TrackLevelComplete(session.GetLevelNumberForAnalytics());
    if (HapticService* haptic = gameManager.GetHapticService()) haptic->MakeHeavy();
    UIManager* ui = gameManager.GetUiManager();
    if (ui && ui->winPanel) {
        ui->ShowWinPanel(deltaStars);
        return;
    }
    gameManager.RestartWithInterstitial(std::string(AdsPlacements::InterWinNext), false);
}

}  // namespace game
