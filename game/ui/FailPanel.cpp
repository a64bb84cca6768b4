#include "game/ui/FailPanel.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SessionData.h"
#include "game/services/AdsPlacements.h"
#include "game/services/HapticService.h"
#include "game/services/SoundsManager.h"
#include "game/ui/UIManager.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::FailPanel, "FailPanel");

void FailPanel::Init(int levelNumber) {
    _levelNumber = levelNumber;
    if (auto* button = btnRestart.Get()) _restartClick = button->OnClick.Subscribe([this] { OnRestartClick(); });
}

bool FailPanel::IsShown() const { return GetEntity().ActiveSelf(); }

void FailPanel::Show() {
    GameManager* manager = GameManager::Instance();
    if (HapticService* haptic = manager ? manager->GetHapticService() : nullptr) haptic->MakeFailScreen();
    UIManager* ui = manager ? manager->GetUiManager() : nullptr;
    if (ui)
        ui->StartRoutine(ShowRoutine(ShowDelay));
    else
        GetEntity().SetActive(true);
}

eng::Routine FailPanel::ShowRoutine(float delay) {
    if (delay > 0) co_await eng::wait::Seconds(delay);
    if (GameManager* manager = GameManager::Instance())
        if (SoundsManager* sounds = manager->GetSoundManager()) sounds->FailState();
    if (auto* label = labelLevel.Get()) label->SetText("Level " + std::to_string(_levelNumber) + " failed");
    if (auto* label = labelReason.Get()) {
        GameManager* manager = GameManager::Instance();
        label->SetText(manager ? manager->GetSessionData().GetLevelFailure().GetText() : std::string());
    }
    GetEntity().SetActive(true);
}

void FailPanel::OnRestartClick() {
    _restartClick.Reset();
    if (GameManager* manager = GameManager::Instance())
        manager->RestartInternal(false, true, std::string(AdsPlacements::InterFailRetry));
}

}  // namespace game
