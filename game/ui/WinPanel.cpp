#include "game/ui/WinPanel.h"

#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsPlacements.h"
#include "game/ui/StarManager.h"
#include "game/ui/UIManager.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::WinPanel, "WinPanel");

void WinPanel::Init(int levelNumber) {
    _levelNumber = levelNumber;
    if (auto* button = btnNext.Get()) _nextClick = button->OnClick.Subscribe([this] { OnNextClick(); });
}

bool WinPanel::IsShown() const { return GetEntity().ActiveSelf(); }

void WinPanel::Show(int deltaStars, float showDelay) {
    _deltaStars = deltaStars;
    GameManager* manager = GameManager::Instance();
    UIManager* ui = manager ? manager->GetUiManager() : nullptr;
    if (ui)
        ui->StartRoutine(ShowRoutine(showDelay));
    else
        GetEntity().SetActive(true);
}

eng::Routine WinPanel::ShowRoutine(float showDelay) {
    if (showDelay > 0) co_await eng::wait::Seconds(showDelay);
    if (auto* label = labelLevel.Get()) label->SetText("Level " + std::to_string(_levelNumber) + " complete");
    int stars = 0;
    if (GameManager* manager = GameManager::Instance())
        if (StarManager* starManager = manager->GetStarManager()) stars = starManager->CurrentLevelStarCount();
    if (auto* label = labelStars.Get())
        label->SetText("Stars: " + std::to_string(stars) + " of 3" +
                       (_deltaStars > 0 ? "   +" + std::to_string(_deltaStars) + " coins" : std::string{}));
    GetEntity().SetActive(true);
}

void WinPanel::OnNextClick() { ProcessNextLevel(); }

void WinPanel::ProcessNextLevel() {
    // One tap only: the handler goes before anything else happens.
    _nextClick.Reset();
    if (GameManager* manager = GameManager::Instance())
        manager->RestartWithInterstitial(std::string(AdsPlacements::InterWinNext), false);
}

}  // namespace game
