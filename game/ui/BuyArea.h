#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class BackBuyArea;
class BuyShopButton;
class PurchasingObjectView;
struct InLevelShopPanelData;

// One offer of the in-level shop: the offered ball, its backdrop and the button that takes it.
class BuyArea : public eng::Component {
public:
    eng::Ref<PurchasingObjectView> purchasingObjectView;
    eng::Ref<BackBuyArea> backBuyArea;
    eng::Ref<BuyShopButton> buyShopButton;

    template <class B>
    static void Describe(B& b) {
        b.Field("purchasingObjectView", &BuyArea::purchasingObjectView)
            .Field("backBuyArea", &BuyArea::backBuyArea)
            .Field("buyShopButton", &BuyArea::buyShopButton);
    }

    void Init(std::function<void()> onPurchase);
    void OnShow(const InLevelShopPanelData& data);
    void Purchased();

private:
    std::function<void()> _onPurchase;
};

}  // namespace game
