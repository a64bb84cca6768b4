/*
 * Counts failed attempts per level and brings up the fail screen after a delay. Init prepares the
 * counter in the preferences and must come before Show, which starts the delayed routine, adds the
 * failure and may reveal the skip button. The routine fills the labels and only then activates the
 * panel. From there a tap restarts the level, or a successful rewarded ad skips it.
 */
#include "game/ui/FailPanel.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/services/HubkitApp.h"
#include "game/session/SessionData.h"
#include "game/data/GameData.h"
#include "game/services/AdsPlacements.h"
#include "game/services/HapticService.h"
#include "game/services/SoundsManager.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/RewardedButtonHandler.h"
#include "game/ui/UIManager.h"

namespace game {

void FailPanel::Init() {
    if (auto* button = btnRestart.Get()) _restartClick = button->OnClick.Subscribe([this] { OnRestartClick(); });
    if (auto* skip = skipLevelButton.Get())
        skip->Init(std::string(AdsPlacements::RewardedSkipLevelFailPanel), &FailPanel::SkipLevel);
    CheckNextLevel();
}

void FailPanel::CheckNextLevel() {
    GameData& data = GameData::Inst();
    eng::PrefsStore& store = data.GetPrefsStore();
    // Remembers which level the count belongs to. With 4 stored and a count of 3, arriving at
    // index 5 stores 5 and sets the count to 0; coming back to index 4 keeps the 3.
    prefs::PrefsNonNegativeIntValue levelFail(store, std::string(KeyNumberLevelFail), 0);
    _countLevelFailOnLevel =
        std::make_unique<prefs::PrefsNonNegativeIntValue>(store, std::string(KeyCountFailOnLevel), 0);
    const int levelIndex = data.GetCurrentLevelIndex();
    if (levelFail.GetValue() != levelIndex) {
        levelFail.SetValue(levelIndex);
        _countLevelFailOnLevel->SetValue(0);
    }
}

// Reads 0 until Init has created the counter.
int FailPanel::GetFailCount() const { return _countLevelFailOnLevel ? _countLevelFailOnLevel->GetValue() : 0; }

// Still false during the delay, because the routine activates the entity as its last step.
bool FailPanel::IsShown() const { return GetEntity().ActiveSelf(); }

void FailPanel::Show() {
    GameManager* manager = GameManager::Instance();
    UIManager* ui = manager ? manager->GetUiManager() : nullptr;
    if (ui)
        ui->StartRoutine(ShowRoutine(ShowDelay));
    else
        GetEntity().SetActive(true);
    CheckShowSkippLevelButton();
    if (HapticService* haptic = manager ? manager->GetHapticService() : nullptr) haptic->MakeFailScreen();
}

void FailPanel::CheckShowSkippLevelButton() {
    if (!_countLevelFailOnLevel) return;
    _countLevelFailOnLevel->AddValue(1);
    // The current failure is already included: with a threshold of 3, the third failure reveals
    // the button.
    if (_countLevelFailOnLevel->GetValue() >= HubkitApp::GetGameConfig().showSkipButtonAfterFailsAmount)
        if (auto* skip = skipLevelButton.Get()) skip->GetEntity().SetActive(true);
}

eng::Routine FailPanel::ShowRoutine(float delay) {
    if (delay > 0) co_await eng::wait::Seconds(delay);
    // Fetched after the wait, not before, as the manager may have changed meanwhile.
    GameManager* manager = GameManager::Instance();
    if (SoundsManager* sounds = manager ? manager->GetSoundManager() : nullptr) sounds->FailState();
    const int levelNumber = manager ? manager->GetSessionData().GetLevelDisplayNumber() : 0;
    if (auto* label = labelLevel.Get()) {
        label->SetVal1(std::to_string(levelNumber));
        label->RefreshView();
    }
    if (auto* label = labelReason.Get()) {
        const LevelFailure failure = manager ? manager->GetSessionData().GetLevelFailure() : LevelFailure{};
        auto* localized = label->GetComponent<LocalizedText>();
        // The translated text needs both the component and a key; otherwise the failure's plain
        // text is used.
        if (localized && !failure.GetTextKey().empty()) {
            localized->SetKey(failure.GetTextKey());
            localized->SetVal1(std::to_string(failure.ballsReached));
            localized->SetVal2(std::to_string(failure.ballsNeeded));
            localized->RefreshView();
        } else {
            label->SetText(failure.GetText());
        }
    }
    GetEntity().SetActive(true);
}

void FailPanel::OnRestartClick() {
    // Makes the restart act once: further taps do nothing until Init subscribes again.
    _restartClick.Reset();
    if (GameManager* manager = GameManager::Instance())
        manager->RestartWithInterstitial(std::string(AdsPlacements::InterFailRetry), false);
}

void FailPanel::SkipLevel(bool success) {
    if (!success) return;
    if (GameManager* manager = GameManager::Instance()) manager->SkipLevel();
}

}  // namespace game
