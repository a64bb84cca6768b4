/*
 * Declares the popup's widget references, its show and claim calls, and the state that has to last
 * while it is open. The caller hands ShowBallStyle a sprite and a close callback; the tweens and
 * the claim subscription are private.
 */
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng::ui {
// Forward declarations are enough here, since the header uses these types only through Ref or a
// raw pointer.
class Button;
class CanvasGroup;
class Image;
class Sprite;
}  // namespace eng::ui

namespace game {

// The popup for a ball style won in the chest room; its claim button closes it.
class ChestRoomReward : public eng::Component {
public:
    eng::Ref<eng::ui::CanvasGroup> _canvasGroup;
    eng::Ref<eng::Entity> _claimButtonHolderAnimator;
    eng::Ref<eng::ui::Button> _claimButton;
    eng::Ref<eng::Entity> _congratText;
    eng::Ref<eng::Entity> _raysTransform;
    eng::Ref<eng::ui::Image> _reward;
    eng::Ref<eng::Entity> _rewardTransform;
    eng::Ref<eng::Entity> _dust;
    eng::Ref<eng::Entity> _star;

    template <class B>
    static void Describe(B& b) {
        // The builder sees these string keys, not the member names: _claimButtonHolderAnimator,
        // for one, is bound as "claimButtonHolder".
        b.Field("canvasGroup", &ChestRoomReward::_canvasGroup)
            .Field("claimButtonHolder", &ChestRoomReward::_claimButtonHolderAnimator)
            .Field("claimButton", &ChestRoomReward::_claimButton)
            .Field("congratText", &ChestRoomReward::_congratText)
            .Field("raysTransform", &ChestRoomReward::_raysTransform)
            .Field("reward", &ChestRoomReward::_reward)
            .Field("rewardTransform", &ChestRoomReward::_rewardTransform)
            .Field("dust", &ChestRoomReward::_dust)
            .Field("star", &ChestRoomReward::_star);
    }

    void ShowBallStyle(eng::ui::Sprite* rewardSprite, std::function<void()> closeCallback);
    bool IsShown() const;
    // Performs the claim tap.
    void Claim();

private:
    void OnFadeStart();

    // Calling an empty std::function throws, so test this before the call.
    std::function<void()> _closeCallback;
    eng::tw::Tween _fade, _raysTween;
    eng::Subscription _claim;
};

}  // namespace game
