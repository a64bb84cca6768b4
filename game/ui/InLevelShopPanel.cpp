/*
 * Runs the ball offer from Show to its closing. Init hides the panel and connects its buttons,
 * then Show opens it and keeps the listener to call at the end. When the rewarded area reports
 * success, NextButtonActivate swaps the no thanks button for the next and shop buttons. Either
 * closing button ends in HideShopPanel, which hands control back through the listener.
 */
#include "game/ui/InLevelShopPanel.h"

#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "game/data/InLevelShopPanelData.h"
#include "game/ui/BuyArea.h"
#include "game/ui/CupBallsView.h"
#include "game/ui/ShopScreen.h"

namespace game {

void InLevelShopPanel::Init(ShopScreen* shopScreen) {
    _shopScreen.Reset(shopScreen);
    if (auto* button = noThanksButton.Get()) _noThanksClick = button->OnClick.Subscribe([this] { HideShopPanel(); });
    if (auto* button = nextButton.Get()) _nextClick = button->OnClick.Subscribe([this] { HideShopPanel(); });
    if (auto* button = shopButton.Get()) _shopClick = button->OnClick.Subscribe([this] { ShowShop(); });
    if (BuyArea* area = rewardedArea.Get()) area->Init([this] { NextButtonActivate(); });
    _nextButtonActivated = false;
    if (auto* button = nextButton.Get()) button->GetEntity().SetActive(false);
    if (auto* button = shopButton.Get()) button->GetEntity().SetActive(false);
    GetEntity().SetActive(false);
}

void InLevelShopPanel::Show(const InLevelShopPanelData& data, std::function<void()> closeListener) {
    GetEntity().SetActive(true);
    if (BuyArea* area = rewardedArea.Get()) area->OnShow(data);
    _closeListener = std::move(closeListener);
    if (CupBallsView* view = _cupBallsView.Get()) view->Show(data);
}

// Also false while a parent is inactive, even if the panel itself is switched on.
bool InLevelShopPanel::IsShown() const { return GetEntity().ActiveInHierarchy(); }

void InLevelShopPanel::NextButtonActivate() {
    // A repeated report must not restart the scale animations.
    if (_nextButtonActivated) return;
    _nextButtonActivated = true;
    if (eng::ui::Button* noThanks = noThanksButton.Get()) {
        // The button stays visible while it shrinks, so taps are blocked at once.
        noThanks->interactable = false;
        eng::tw::Scale(noThanks->GetTransform(), eng::Vec3{0, 0, 1}, timeToHideButton).SetLink(noThanks->GetEntity());
    }
    if (eng::ui::Button* next = nextButton.Get()) {
        next->GetEntity().SetActive(true);
        // Starts from nothing so that the tween grows it to full size; z stays 1 because only the
        // flat size changes.
        next->GetTransform().SetLocalScale({0, 0, 1});
        eng::tw::Scale(next->GetTransform(), eng::Vec3{1, 1, 1}, 0.4f).SetLink(next->GetEntity());
    }
    if (eng::ui::Button* shop = shopButton.Get()) shop->GetEntity().SetActive(true);
    if (eng::gfx::Animator* animator = shopButtonAnimator.Get()) animator->SetEnabled(true);
}

void InLevelShopPanel::ShowShop() {
    ShopScreen* shop = _shopScreen.Get();
    if (!shop) return;
    if (eng::gfx::Animator* animator = shopButtonAnimator.Get()) animator->SetEnabled(false);
    if (eng::Entity* overlay = overlayContent.Get()) overlay->SetActive(false);
    // Subscribed before the shop opens, so the overlay comes back whenever it hides.
    _shopHidden = shop->OnHide.Subscribe([this] {
        _shopHidden.Reset();
        if (eng::Entity* overlay = overlayContent.Get()) overlay->SetActive(true);
    });
    shop->Show();
}

void InLevelShopPanel::HideShopPanel() {
    GetEntity().SetActive(false);
    // The listener is moved out and the member emptied before the call, so it runs once per Show,
    // and a listener that calls Show again keeps its new one.
    if (std::function<void()> listener = std::move(_closeListener)) {
        _closeListener = {};
        listener();
    }
}

}  // namespace game
