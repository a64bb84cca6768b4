#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/data/PrefsNonNegativeIntValue.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace game {

class LocalizedText;
class RewardedButtonHandler;

// The fail screen, one second after the attempt is lost: the level title, why it was lost, a retry behind an
// interstitial and, once the player has failed the same level often enough (counted across app runs),
// a skip of the level for a rewarded ad.
class FailPanel : public eng::Component {
public:
    static constexpr float ShowDelay = 1.0f;
    static constexpr std::string_view KeyNumberLevelFail = "KeyNumberLevelFail";
    static constexpr std::string_view KeyCountFailOnLevel = "KeyCountFailOnLevel";

    eng::Ref<eng::ui::Button> btnRestart;
    eng::Ref<LocalizedText> labelLevel;
    // Why the attempt was lost.
    eng::Ref<eng::ui::Text> labelReason;
    eng::Ref<RewardedButtonHandler> skipLevelButton;

    template <class B>
    static void Describe(B& b) {
        b.Field("btnRestart", &FailPanel::btnRestart)
            .Field("labelLevel", &FailPanel::labelLevel)
            .Field("labelReason", &FailPanel::labelReason)
            .Field("skipLevelButton", &FailPanel::skipLevelButton);
    }

    void Init();
    void Show();
    bool IsShown() const;
    int GetFailCount() const;

private:
    void CheckNextLevel();
    void CheckShowSkippLevelButton();
    void OnRestartClick();
    static void SkipLevel(bool success);
    eng::Routine ShowRoutine(float delay);

    std::unique_ptr<prefs::PrefsNonNegativeIntValue> _countLevelFailOnLevel;
    eng::Subscription _restartClick;
};

}  // namespace game
