/*
 * Declares the ball view, whose authored values set the look of the pulse and choose which ball of
 * the offer is drawn.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tween.h"

namespace eng::ui {
class Image;
class RectTransform;
}  // namespace eng::ui

namespace game {

struct InLevelShopPanelData;

// The offered ball of an offer area: it breathes while offered and rocks in the middle once taken.
class PurchasingObjectView : public eng::Component {
public:
    eng::Ref<eng::ui::Image> ballImage;
    // Peak of the pulse in x and y; 1.2 makes the ball swell by a fifth.
    float scaleValue = 1.2f;
    // Seconds for one leg of the pulse and for the move to the middle; a rocking leg takes twice
    // as long.
    float timeOfScaling = 0.5f;
    eng::tw::Ease ease = eng::tw::Ease::InOutSine;
    // True draws the offer's RewardedBall, false its CoinsBall.
    bool isRewardObject = true;

    template <class B>
    static void Describe(B& b) {
        b.Field("ballImage", &PurchasingObjectView::ballImage)
            .Field("scaleValue", &PurchasingObjectView::scaleValue)
            .Field("timeOfScaling", &PurchasingObjectView::timeOfScaling)
            .Field("ease", &PurchasingObjectView::ease)
            .Field("isRewardObject", &PurchasingObjectView::isRewardObject);
    }

    void Init();
    void OnShow(const InLevelShopPanelData& data);
    void PurchasedObject();
    bool IsObjectPurchased() const { return isObjectPurchased; }

private:
    eng::Ref<eng::ui::RectTransform> _rectTransform;
    // Holds the current animation, so killing it stops whichever one is running.
    eng::tw::Tween _tween;
    bool isObjectPurchased = false;
};

}  // namespace game
