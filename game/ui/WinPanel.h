#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace game {

// The win screen in its plain form: the level title, the stars of the attempt and the next button,
// which starts the next level behind an interstitial. The panel's entity stays inactive until shown;
// its timed steps run on the screen manager.
class WinPanel : public eng::Component {
public:
    eng::Ref<eng::ui::Button> btnNext;
    eng::Ref<eng::ui::Text> labelLevel;
    eng::Ref<eng::ui::Text> labelStars;

    template <class B>
    static void Describe(B& b) {
        b.Field("btnNext", &WinPanel::btnNext).Field("labelLevel", &WinPanel::labelLevel).Field("labelStars", &WinPanel::labelStars);
    }

    // Registers the next button; the attempt's level number and star count are read when shown.
    void Init(int levelNumber);
    // Shows the panel after the delay with the stars of the attempt.
    void Show(int deltaStars, float showDelay);
    bool IsShown() const;
    int GetDeltaStars() const { return _deltaStars; }

private:
    eng::Routine ShowRoutine(float showDelay);
    void OnNextClick();
    void ProcessNextLevel();

    int _levelNumber = 0;
    int _deltaStars = 0;
    eng::Subscription _nextClick;
};

}  // namespace game
