/*
 * Connects the screens and heads-up buttons of the scene to the session and opens them on request.
 * Init hands each panel what it needs and subscribes to the clicks and to the first drawing input,
 * which swaps the shop button for the skip button. References are checked before use, so a scene
 * may leave out a screen. The win flow calls the Show methods, and those taking a callback either
 * pass it on or tell the caller that nothing opened.
 */
#include "game/ui/UIManager.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/session/SessionData.h"
#include "game/data/GameData.h"
#include "game/services/AdsPlacements.h"
#include "game/balls/GameUtils.h"
#include "game/data/BallData.h"
#include "game/data/InLevelShopPanelData.h"
#include "game/ui/BaseScreen.h"
#include "game/ui/ChestRoomPanel.h"
#include "game/ui/InLevelShopPanel.h"
#include "game/ui/DebugUI.h"
#include "game/ui/FailPanel.h"
#include "game/ui/KeysLayoutController.h"
#include "game/ui/LevelNumAndStartHolder.h"
#include "game/ui/RewardedButtonHandler.h"
#include "game/ui/ShopScreen.h"
#include "game/ui/SettingsButton.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SkipButtonHandler.h"
#include "game/ui/StarCounter.h"
#include "game/ui/WinPanel.h"

namespace game {

// Defined here because the header only forward-declares SkipButtonHandler, and the unique_ptr
// needs the full type to destroy it.
UIManager::UIManager() = default;
UIManager::~UIManager() = default;

void UIManager::Init(SessionData& sessionData) {
    if (auto* button = btnRestart.Get()) _restartClick = button->OnClick.Subscribe([this] { OnRestartClick(); });
    if (auto* shop = shopScreen.Get()) shop->Init();
    if (auto* panel = settingsPanel.Get()) {
        panel->Init();
        if (auto* button = settingsButton.Get()) button->Init(*panel, sessionData);
    }
    if (auto* debug = debugUI.Get()) debug->Init(sessionData);
    if (auto* panel = winPanel.Get()) panel->Init(shopScreen.Get());
    if (auto* panel = failPanel.Get()) panel->Init();
    if (auto* keys = keysLayout.Get()) keys->Init();
    if (auto* room = chestRoomPanel.Get()) room->Init();
    if (auto* panel = inLevelShopPanel.Get()) panel->Init(shopScreen.Get());
    if (auto* label = labelLevelAndStarPanel.Get()) label->SetLevelText(sessionData.GetLevelDisplayNumber());
    if (auto* skip = btnSkip.Get()) {
        _skipButtonHandler = std::make_unique<SkipButtonHandler>(*skip, sessionData);
        // The skip button stays hidden until OnGameStarted activates its handler.
        skip->GetEntity().SetActive(false);
    }
    if (auto* button = shopButton.Get())
        _shopClick = button->OnClick.Subscribe([this] {
            if (auto* shop = shopScreen.Get()) shop->Show();
        });
    _getSessionData = &sessionData;
    // The subscription is kept as a member so that OnGameStarted can drop it.
    _drawInput = sessionData.SubscribeOnDrawInput([this] { OnGameStarted(); });
    if (auto* button = shopButton.Get()) button->GetEntity().SetActive(IsShopOffered());
}

// With only the default balls unlocked, the shop button stays hidden even when the scene has a
// shop.
bool UIManager::IsShopOffered() const {
    return shopScreen.Get() != nullptr && !GameData::Inst().GetBallsData().IsOnlyDefaultBallsUnlocked();
}

void UIManager::OnGameStarted() {
    // Dropping the subscription here makes the change happen once per Init, not on each later
    // stroke.
    _drawInput.Reset();
    if (_skipButtonHandler) _skipButtonHandler->SetActive();
    if (auto* button = shopButton.Get()) button->GetEntity().SetActive(false);
}

void UIManager::OnRestartClick() {
    if (GameManager* manager = GameManager::Instance()) manager->OnHudRestartClick();
}

void UIManager::ShowWinPanel(int deltaStars) {
    // The flag records the request, so it is set even when the scene has no win panel.
    _winPanelShown = true;
    if (auto* panel = winPanel.Get()) panel->Show(deltaStars, 0);
}

void UIManager::ShowFailPanel() {
    _failPanelShown = true;
    if (auto* panel = failPanel.Get()) panel->Show();
    // Raised after the panel was asked to show, and also when there is none.
    OnFailPanelShown.Invoke();
}

bool UIManager::HasChestRoom() const { return chestRoomPanel.Get() != nullptr; }

void UIManager::ShowChestRoom(std::function<void()> onClose) {
    ChestRoomPanel* room = chestRoomPanel.Get();
    if (!room) {
        // Without a room the callback runs at once, so the win flow that waits for it still
        // continues.
        if (onClose) onClose();
        return;
    }
    room->Show(std::move(onClose));
}

// Takes over onClose only when it returns true. On false the callback has not been run, and the
// caller must go on by itself, as the win navigation does by opening the win screen.
bool UIManager::TryShowInLevelShop(int levelIndex, std::function<void()> onClose) {
    InLevelShopPanel* panel = inLevelShopPanel.Get();
    if (!panel || !GameUtils::IsTimeForInLevelShop(levelIndex)) return false;
    InLevelShopPanelData data;
    if (!GameUtils::TryConstructInLevelShopData(data) || !data.RewardedBall) return false;
    // Recorded only once a ball to offer has been found, so a failed attempt does not count as
    // shown.
    GameUtils::StoreInLevelShopShown(levelIndex, data.RewardedBall->Id);
    panel->Show(data, std::move(onClose));
    return true;
}

ShopScreen* UIManager::GetShopScreen() const { return shopScreen.Get(); }
ChestRoomPanel* UIManager::GetChestRoomPanel() const { return chestRoomPanel.Get(); }
SettingsPanel* UIManager::GetSettingsPanel() const { return settingsPanel.Get(); }

}  // namespace game
