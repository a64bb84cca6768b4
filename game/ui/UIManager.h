#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
}

namespace game {

class FailPanel;
class LevelNumAndStartHolder;
class SessionData;
class WinPanel;

// The screens and heads-up controls of the game scene: the restart button, the level label, the win
// and fail screens. The shop, chest room, settings and skip screens join it later.
class UIManager : public eng::Component {
public:
    eng::Ref<eng::ui::Button> btnRestart;
    eng::Ref<WinPanel> winPanel;
    eng::Ref<FailPanel> failPanel;
    eng::Ref<LevelNumAndStartHolder> labelLevelAndStarPanel;

    template <class B>
    static void Describe(B& b) {
        b.Field("btnRestart", &UIManager::btnRestart)
            .Field("winPanel", &UIManager::winPanel)
            .Field("failPanel", &UIManager::failPanel)
            .Field("labelLevelAndStarPanel", &UIManager::labelLevelAndStarPanel);
    }

    eng::Event<> OnFailPanelShown;

    void Init(SessionData& sessionData);
    void ShowWinPanel(int deltaStars);
    void ShowFailPanel();
    bool IsFailPanelShown() const { return _failPanelShown; }
    bool IsWinPanelShown() const { return _winPanelShown; }

private:
    void OnRestartClick();

    SessionData* _sessionData = nullptr;
    bool _failPanelShown = false;
    bool _winPanelShown = false;
    eng::Subscription _restartClick;
};

}  // namespace game
