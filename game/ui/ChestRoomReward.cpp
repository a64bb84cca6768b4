/*
 * Fades in a popup for a won ball and reports the claim. ShowBallStyle stores the callback and
 * starts the fade, OnFadeStart brings out the button, rays, text and reward as it begins, and
 * Claim runs the callback and hides the popup.
 */
#include "game/ui/ChestRoomReward.h"

#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/ui/ChestRoomBestRewardTile.h"

namespace game {

namespace {

void GrowFromZero(eng::Entity* object, float duration, eng::tw::Ease ease) {
    if (!object) return;
    eng::Transform& t = object->GetTransform();
    t.SetLocalScale({0, 0, 1});
    eng::tw::Scale(t, eng::Vec3{1, 1, 1}, duration).SetEase(ease).SetLink(*object);
}

}  // namespace

void ChestRoomReward::ShowBallStyle(eng::ui::Sprite* rewardSprite, std::function<void()> closeCallback) {
    _closeCallback = std::move(closeCallback);
    GetEntity().SetActive(true);
    if (eng::Entity* holder = _claimButtonHolderAnimator.Get()) holder->SetActive(false);
    if (auto* image = _reward.Get()) image->sprite.Reset(rewardSprite);
    if (auto* button = _claimButton.Get()) _claim = button->OnClick.Subscribe([this] { Claim(); });
    eng::ui::CanvasGroup* group = _canvasGroup.Get();
    // Without a canvas group there is nothing to fade, so the contents come out at once instead of
    // after the 1 second delay.
    if (!group) {
        OnFadeStart();
        return;
    }
    group->alpha = 0;
    _fade.Kill();
    _fade = eng::tw::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.f, 0.3f)
                .SetDelay(1.f)
                .OnStart([this] { OnFadeStart(); })
                .SetLink(GetEntity());
}

void ChestRoomReward::OnFadeStart() {
    if (eng::Entity* holder = _claimButtonHolderAnimator.Get()) holder->SetActive(true);
    GrowFromZero(_raysTransform.Get(), 3.f, eng::tw::Ease::OutBack);
    GrowFromZero(_congratText.Get(), 0.5f, eng::tw::Ease::OutBack);
    // The old spin is killed first, since two endless tweens on the same rays would add up.
    _raysTween.Kill();
    if (eng::Entity* rays = _raysTransform.Get()) _raysTween = ChestRoomBestRewardTile::SpinRays(*rays);
    GrowFromZero(_rewardTransform.Get(), 0.5f, eng::tw::Ease::OutBack);
    for (eng::Entity* effect : {_dust.Get(), _star.Get()})
        if (effect) {
            // Off and on again, so that an effect still active from an earlier showing is enabled
            // anew.
            effect->SetActive(false);
            effect->SetActive(true);
        }
}

bool ChestRoomReward::IsShown() const { return GetEntity().ActiveInHierarchy(); }

void ChestRoomReward::Claim() {
    if (!GetEntity().ActiveSelf()) return;
    _claim.Reset();
    // Moved out and cleared before the call, so a claim reports once even if the button fires
    // again.
    if (std::function<void()> callback = std::move(_closeCallback)) {
        _closeCallback = {};
        callback();
    }
    GetEntity().SetActive(false);
}

}  // namespace game
