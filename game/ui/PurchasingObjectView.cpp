/*
 * Animates the offered ball through a single tween slot. OnShow fills it with an endless pulse;
 * PurchasedObject replaces that with a sequence back to normal size and the anchored origin, after
 * which an endless rocking takes the slot. Init has to come first, since it finds the rect that
 * the sequence moves.
 */
#include "game/ui/PurchasingObjectView.h"

#include "engine/core/Entity.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/BallData.h"
#include "game/data/InLevelShopPanelData.h"

namespace game {

void PurchasingObjectView::Init() {
    _rectTransform.Reset(GetEntity().GetComponent<eng::ui::RectTransform>());
    isObjectPurchased = false;
}

void PurchasingObjectView::OnShow(const InLevelShopPanelData& data) {
    _tween.Kill();
    eng::Transform& t = GetTransform();
    // The pulse swings between the scale it starts from and scaleValue, so a leftover scale from
    // an earlier pulse would shift its range.
    t.SetLocalScale({1, 1, 1});
    _tween = eng::tw::Scale(t, eng::Vec3{scaleValue, scaleValue, 1}, timeOfScaling)
                 .SetEase(ease)
                 .SetLoops(-1, eng::tw::LoopType::Yoyo)
                 .SetLink(GetEntity());
    const BallData* ball = isRewardObject ? data.RewardedBall : data.CoinsBall;
    if (auto* image = ballImage.Get(); image && ball) image->sprite = ball->Sprite;
}

void PurchasingObjectView::PurchasedObject() {
    isObjectPurchased = true;
    // The pulse has no end of its own and would go on writing the scale that the sequence
    // animates.
    _tween.Kill();
    eng::Transform& t = GetTransform();
    auto sequence = eng::tw::NewSequence();
    sequence.Append(eng::tw::Scale(t, eng::Vec3{1, 1, 1}, timeOfScaling));
    if (eng::ui::RectTransform* rect = _rectTransform.Get())
        sequence.Join(eng::tw::Value<eng::Vec2>(rect->anchoredPosition, eng::Vec2{0, 0}, timeOfScaling,
                                                [rect](eng::Vec2 p) { rect->anchoredPosition = p; }));
    sequence.SetLink(GetEntity());
    eng::Ref<PurchasingObjectView> self(this);
    sequence.OnComplete([self] {
        PurchasingObjectView* view = self.Get();
        if (!view) return;
        eng::Transform& transform = view->GetTransform();
        // The rocking starts tilted at -15 degrees so that the yoyo swings evenly about upright.
        // With timeOfScaling at 0.5 one swing takes 1 s, there and back 2 s.
        transform.SetLocalEulerAngles({0, 0, -15});
        view->_tween = eng::tw::LocalRotate(transform, {0, 0, 15}, 2 * view->timeOfScaling)
                           .SetEase(eng::tw::Ease::InOutSine)
                           .SetLoops(-1, eng::tw::LoopType::Yoyo)
                           .SetLink(view->GetEntity());
    });
    _tween = sequence;
}

}  // namespace game
