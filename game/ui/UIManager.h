#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
}

namespace game {

class BaseScreen;
class ChestRoomPanel;
class InLevelShopPanel;
class DebugUI;
class FailPanel;
class KeysLayoutController;
class LevelNumAndStartHolder;
class RewardedButtonHandler;
class SessionData;
class ShopScreen;
class SkipButtonHandler;
class SettingsButton;
class SettingsPanel;
class StarCounter;
class WinPanel;

// The screens and heads-up controls of the game scene. Init wires them when the attempt starts; the
// game manager and the win navigation open the screen that answers each outcome through it. The
// heads-up shop entry is offered until the first drawing touch, the heads-up skip from then on.
// Timed steps of the win and fail screens run on this component, which is always active.
class UIManager : public eng::Component {
public:
    eng::Ref<eng::ui::Button> btnRestart;
    eng::Ref<WinPanel> winPanel;
    eng::Ref<FailPanel> failPanel;
    eng::Ref<LevelNumAndStartHolder> labelLevelAndStarPanel;
    eng::Ref<RewardedButtonHandler> btnSkip;
    eng::Ref<StarCounter> starCounter;
    eng::Ref<eng::ui::Button> shopButton;
    eng::Ref<KeysLayoutController> keysLayout;
    // Screens that open from here; each stays closed while the scene has none.
    eng::Ref<ShopScreen> shopScreen;
    eng::Ref<ChestRoomPanel> chestRoomPanel;
    eng::Ref<InLevelShopPanel> inLevelShopPanel;
    eng::Ref<SettingsButton> settingsButton;
    eng::Ref<SettingsPanel> settingsPanel;
    eng::Ref<DebugUI> debugUI;

    template <class B>
    static void Describe(B& b) {
        b.Field("btnRestart", &UIManager::btnRestart)
            .Field("winPanel", &UIManager::winPanel)
            .Field("failPanel", &UIManager::failPanel)
            .Field("labelLevelAndStarPanel", &UIManager::labelLevelAndStarPanel)
            .Field("btnSkip", &UIManager::btnSkip)
            .Field("starCounter", &UIManager::starCounter)
            .Field("shopButton", &UIManager::shopButton)
            .Field("keysLayout", &UIManager::keysLayout)
            .Field("shopScreen", &UIManager::shopScreen)
            .Field("chestRoomPanel", &UIManager::chestRoomPanel)
            .Field("inLevelShopPanel", &UIManager::inLevelShopPanel)
            .Field("settingsButton", &UIManager::settingsButton)
            .Field("settingsPanel", &UIManager::settingsPanel)
            .Field("debugUI", &UIManager::debugUI);
    }

    eng::Event<> OnFailPanelShown;

    UIManager();
    ~UIManager() override;

    void Init(SessionData& sessionData);
    void ShowWinPanel(int deltaStars);
    void ShowFailPanel();
    bool IsFailPanelShown() const { return _failPanelShown; }
    bool IsWinPanelShown() const { return _winPanelShown; }

    // The chest room after a win; onClose runs once it has closed.
    bool HasChestRoom() const;
    void ShowChestRoom(std::function<void()> onClose);
    // The in-level shop after a win, when one is due for the level; false when none opened.
    bool TryShowInLevelShop(int levelIndex, std::function<void()> onClose);

    ShopScreen* GetShopScreen() const;
    ChestRoomPanel* GetChestRoomPanel() const;
    InLevelShopPanel* GetInLevelShopPanel() const { return inLevelShopPanel.Get(); }
    SettingsPanel* GetSettingsPanel() const;

private:
    void OnRestartClick();
    void OnGameStarted();
    bool IsShopOffered() const;

    SessionData* _getSessionData = nullptr;
    std::unique_ptr<SkipButtonHandler> _skipButtonHandler;
    bool _failPanelShown = false;
    bool _winPanelShown = false;
    eng::Subscription _restartClick;
    eng::Subscription _shopClick;
    eng::Subscription _drawInput;
};

}  // namespace game
