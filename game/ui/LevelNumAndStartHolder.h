#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {
class RectTransform;
class Text;
}  // namespace eng::ui

namespace game {

class LocalizedText;
class StarPanel;

// The heads-up level label with its star panel, which opens when the balls of the last stage are
// released and lights a star each time one is earned. The optional stage row under the label gives
// its place to the opening star panel.
class LevelNumAndStartHolder : public eng::Component {
public:
    static constexpr float StartHeight = 73.6f;
    static constexpr float OpenHeight = 125.12f;

    eng::Ref<LocalizedText> levelText;
    eng::Ref<eng::ui::RectTransform> rectTransform;
    eng::Ref<StarPanel> starPanel;
    eng::Ref<eng::Entity> stageRow;

    template <class B>
    static void Describe(B& b) {
        b.Field("levelText", &LevelNumAndStartHolder::levelText)
            .Field("rectTransform", &LevelNumAndStartHolder::rectTransform)
            .Field("starPanel", &LevelNumAndStartHolder::starPanel)
            .Field("stageRow", &LevelNumAndStartHolder::stageRow);
    }

    void Init();
    void ShowStarPanel();
    void SetLevelText(int levelNumber);
    void SetStar();
    bool IsStarPanelOpen() const { return _opened; }

private:
    eng::Subscription _borderStateChanged;
    bool _opened = false;
};

}  // namespace game
