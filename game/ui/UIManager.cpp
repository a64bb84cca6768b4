#include "game/ui/UIManager.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/SessionData.h"
#include "game/services/AdsPlacements.h"
#include "game/ui/FailPanel.h"
#include "game/ui/LevelNumAndStartHolder.h"
#include "game/ui/WinPanel.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::UIManager, "UIManager");

void UIManager::Init(SessionData& sessionData) {
    _sessionData = &sessionData;
    if (auto* button = btnRestart.Get()) _restartClick = button->OnClick.Subscribe([this] { OnRestartClick(); });
    const int levelNumber = sessionData.GetLevelNumberForAnalytics();
    if (auto* panel = winPanel.Get()) panel->Init(levelNumber);
    if (auto* panel = failPanel.Get()) panel->Init(levelNumber);
    if (auto* label = labelLevelAndStarPanel.Get()) label->SetLevelNumber(levelNumber);
}

void UIManager::OnRestartClick() {
    if (GameManager* manager = GameManager::Instance()) manager->OnHudRestartClick();
}

void UIManager::ShowWinPanel(int deltaStars) {
    _winPanelShown = true;
    if (auto* panel = winPanel.Get()) panel->Show(deltaStars, 0);
}

void UIManager::ShowFailPanel() {
    _failPanelShown = true;
    if (auto* panel = failPanel.Get()) panel->Show();
    OnFailPanelShown.Invoke();
}

}  // namespace game
