#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/RewardedButtonState.h"

namespace eng::gfx {
class Animator;
}
namespace eng::ui {
class Button;
}

namespace game {

class RewardedIconGroup;

// A button that grants something for a rewarded ad of its placement. It greys out while no ad is
// available (checked every half second of real time), reports the offer each time it is enabled and
// hands the ad's outcome to one result callback. A pre-click check returning true swallows the tap; a
// free reward is granted without an ad.
class RewardedButtonHandler : public eng::Component {
public:
    static constexpr float RefreshDelayDuration = 0.5f;

    eng::Ref<eng::ui::Button> button;
    eng::Ref<RewardedIconGroup> iconGroup;
    eng::Ref<eng::gfx::Animator> buttonAnimator;
    eng::Ref<eng::gfx::Animator> buttonShineAnimator;

    template <class B>
    static void Describe(B& b) {
        b.Field("button", &RewardedButtonHandler::button)
            .Field("iconGroup", &RewardedButtonHandler::iconGroup)
            .Field("buttonAnimator", &RewardedButtonHandler::buttonAnimator)
            .Field("buttonShineAnimator", &RewardedButtonHandler::buttonShineAnimator);
    }

    void Init(std::string place, std::function<void(bool)> onClickResultAction,
              std::function<bool()> preClickHandler = {});
    void SetStateChangeListener(std::function<void(RewardedButtonState)> listener) {
        _stateChangeListener = std::move(listener);
    }
    void SetForceFreeReward(bool forceFreeReward);
    bool IsRewardedAvailable() const;
    bool IsAbleToClick() const { return _currentState != RewardedButtonState::RewardedNotAvailable; }
    RewardedButtonState GetState() const { return _currentState; }
    // Performs a tap, as the button does.
    std::function<void()> GetClickAction() { return [this] { OnClick(); }; }
    eng::ui::Button* GetButton() const { return button.Get(); }

    void OnEnable() override;
    void Update(float dt) override;

private:
    void OnClick();
    void RefreshState(bool force);
    void ApplyState(RewardedButtonState state);

    std::string _place;
    float _refreshDelay = 0;
    bool _forceFreeReward = false;
    RewardedButtonState _currentState = RewardedButtonState::RewardedNotAvailable;
    std::function<void(bool)> _onClickResultAction;
    std::function<bool()> _preClickHandler;
    std::function<void(RewardedButtonState)> _stateChangeListener;
    bool _initialized = false;
    bool _hasIconGroup = false;
    eng::Subscription _click;
};

}  // namespace game
