#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

struct InLevelShopPanelData;

// The button of an offer area that takes the offer; OnSuccessBuy runs once it is taken.
class BuyShopButton : public eng::Component {
public:
    std::function<void()> OnSuccessBuy;

    void Init(std::function<void()> onSuccessBuy) {
        OnSuccessBuy = std::move(onSuccessBuy);
        Init();
    }
    virtual void Init() = 0;
    virtual void OnShow(const InLevelShopPanelData& data) = 0;
};

}  // namespace game
