#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class Animator;
}
namespace eng::ui {
class Button;
}

namespace game {

class BuyArea;
class CupBallsView;
class ShopScreen;
struct InLevelShopPanelData;

// The offer of a locked ball style for a rewarded ad, after a win and before the win screen. Taking the
// ball brings the next button and a focused ball shop button; no thanks or next close into the win screen.
class InLevelShopPanel : public eng::Component {
public:
    eng::Ref<eng::ui::Button> noThanksButton;
    eng::Ref<eng::ui::Button> nextButton;
    eng::Ref<BuyArea> coinsArea;
    eng::Ref<BuyArea> rewardedArea;
    eng::Ref<CupBallsView> _cupBallsView;
    eng::Ref<eng::ui::Button> shopButton;
    eng::Ref<eng::gfx::Animator> shopButtonAnimator;
    eng::Ref<eng::Entity> overlayContent;
    float timeToHideButton = 0.2f;

    template <class B>
    static void Describe(B& b) {
        b.Field("noThanksButton", &InLevelShopPanel::noThanksButton)
            .Field("nextButton", &InLevelShopPanel::nextButton)
            .Field("coinsArea", &InLevelShopPanel::coinsArea)
            .Field("rewardedArea", &InLevelShopPanel::rewardedArea)
            .Field("cupBallsView", &InLevelShopPanel::_cupBallsView)
            .Field("shopButton", &InLevelShopPanel::shopButton)
            .Field("shopButtonAnimator", &InLevelShopPanel::shopButtonAnimator)
            .Field("overlayContent", &InLevelShopPanel::overlayContent)
            .Field("timeToHideButton", &InLevelShopPanel::timeToHideButton);
    }

    void Init(ShopScreen* shopScreen);
    void Show(const InLevelShopPanelData& data, std::function<void()> closeListener);
    bool IsShown() const;
    bool IsNextButtonActivated() const { return _nextButtonActivated; }
    // The taps of the panel's buttons, as they do.
    void HideShopPanel();
    void ShowShop();

private:
    void NextButtonActivate();

    bool _nextButtonActivated = false;
    std::function<void()> _closeListener;
    eng::Ref<ShopScreen> _shopScreen;
    eng::Subscription _noThanksClick, _nextClick, _shopClick, _shopHidden;
};

}  // namespace game
