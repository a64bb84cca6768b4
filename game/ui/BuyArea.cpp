/*
 * Coordinates one shop offer: Init wires the button to Purchased, and OnShow passes the panel data
 * to the button and the object view.
 */
#include "game/ui/BuyArea.h"

#include "game/ui/BackBuyArea.h"
#include "game/ui/BuyShopButton.h"
#include "game/ui/PurchasingObjectView.h"

namespace game {

void BuyArea::Init(std::function<void()> onPurchase) {
    _onPurchase = std::move(onPurchase);
    if (PurchasingObjectView* view = purchasingObjectView.Get()) view->Init();
    // Init must run before a purchase, since it connects the button to this area.
    if (BuyShopButton* button = buyShopButton.Get()) button->Init([this] { Purchased(); });
}

void BuyArea::OnShow(const InLevelShopPanelData& data) {
    if (BuyShopButton* button = buyShopButton.Get()) button->OnShow(data);
    if (PurchasingObjectView* view = purchasingObjectView.Get()) view->OnShow(data);
}

void BuyArea::Purchased() {
    if (PurchasingObjectView* view = purchasingObjectView.Get()) view->PurchasedObject();
    if (BackBuyArea* back = backBuyArea.Get()) back->DisabledBack();
    // The owner is told last, after the view and backdrop have been given their purchased state.
    if (_onPurchase) _onPurchase();
}

}  // namespace game
