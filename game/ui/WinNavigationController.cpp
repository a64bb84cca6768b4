/*
 * Carries a won level from stored result to the next screen, in one static call without state of
 * its own. Progress is saved first, then the branches run from the cup to the chest room to the
 * in-level shop, and the first that applies decides what opens.
 */
#include "game/ui/WinNavigationController.h"

#include <string>

#include "game/balls/GameUtils.h"
#include "game/flow/GameManager.h"
#include "game/services/HubkitApp.h"
#include "game/session/SessionData.h"
#include "game/data/GameData.h"
#include "game/services/AdsPlacements.h"
#include "game/services/AnalyticsService.h"
#include "game/services/HapticService.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinPanel.h"

namespace game {

void WinNavigationController::OnLevelCompleted(GameManager& gameManager, int stars) {
    const SessionData& session = gameManager.GetSessionData();
    GameData& data = GameData::Inst();
    const int deltaStars = GameUtils::TrySetStarsForLevel(session.GetLevelIndex(), stars);
    data.IncCurrentLevelIndex();
    AnalyticsService::Instance().TrackLevelComplete(session.GetLevelNumberForAnalytics());
    if (HapticService* haptic = gameManager.GetHapticService()) haptic->MakeHeavy();

    UIManager* ui = gameManager.GetUiManager();
    if (!ui || !ui->winPanel) {
        // A scene without a win screen goes on to the next level.
        gameManager.RestartWithInterstitial(std::string(AdsPlacements::InterWinNext), false);
        return;
    }
    // Read before StoreCupProgress adds this win's points, so it sees the old count.
    const bool cupCompleted = GameUtils::WillCupBeUnlocked();
    // Stored now, so that leaving the game in the chest room or the in-level shop keeps it.
    ui->winPanel->StoreCupProgress();
    if (cupCompleted) {
        ui->ShowWinPanel(deltaStars);
        return;
    }
    // Captures by value, because it may run as a close callback long after this function has
    // returned.
    const auto showWin = [ui, deltaStars] { ui->ShowWinPanel(deltaStars); };
    ChestRoomData& chests = data.GetChestRoomData();
    if (HubkitApp::GetGameConfig().IsChestRoomEnabled() && chests.GetKeysAmount() >= 3 && ui->HasChestRoom()) {
        // Cuts a surplus down, so 5 keys enter the room as 3.
        chests.SetKeysAmount(3);
        ui->ShowChestRoom(showWin);
        return;
    }
    // On false the callback was not used, so the win screen is opened directly below.
    if (ui->TryShowInLevelShop(session.GetLevelIndex(), showWin)) return;
    showWin();
}

}  // namespace game
