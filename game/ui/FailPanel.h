#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace game {

// The fail screen in its plain form: the level title, why the attempt was lost, and a retry button that
// reloads the level at its checkpoint behind an interstitial. Shown one second after the attempt is lost.
class FailPanel : public eng::Component {
public:
    static constexpr float ShowDelay = 1.0f;

    eng::Ref<eng::ui::Button> btnRestart;
    eng::Ref<eng::ui::Text> labelLevel;
    eng::Ref<eng::ui::Text> labelReason;

    template <class B>
    static void Describe(B& b) {
        b.Field("btnRestart", &FailPanel::btnRestart).Field("labelLevel", &FailPanel::labelLevel)
            .Field("labelReason", &FailPanel::labelReason);
    }

    void Init(int levelNumber);
    void Show();
    bool IsShown() const;

private:
    eng::Routine ShowRoutine(float delay);
    void OnRestartClick();

    int _levelNumber = 0;
    eng::Subscription _restartClick;
};

}  // namespace game
