/*
 * Keeps a button in step with ad availability and turns taps into results for one callback. Until
 * Init has stored the placement and callbacks, OnEnable and Update return at once. After that
 * OnEnable forces a refresh, Update polls, and ApplyState passes a new state to the icon, button,
 * animators and listener. A tap goes through the pre-click check, then either grants the free
 * reward or asks AdsService for an ad.
 */
#include "game/ui/RewardedButtonHandler.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "game/services/HubkitApp.h"
#include "game/services/AdsService.h"
#include "game/ui/RewardedIconGroup.h"

namespace game {

void RewardedButtonHandler::Init(std::string place, std::function<void(bool)> onClickResultAction,
                                 std::function<bool()> preClickHandler) {
    _place = std::move(place);
    _onClickResultAction = std::move(onClickResultAction);
    _preClickHandler = std::move(preClickHandler);
    if (_onClickResultAction) {
        if (auto* b = button.Get()) {
            // Drops the handlers already on the button, including those added elsewhere, so a
            // repeated Init does not make one tap count twice.
            b->OnClick.Clear();
            _click = b->OnClick.Subscribe([this] { OnClick(); });
        }
    } else {
        eng::Log::Error("Forgot to provide not null onClick action");
    }
    _initialized = true;
    _hasIconGroup = iconGroup.Get() != nullptr;
    // If the component was enabled before Init, OnEnable returned early, so its refresh and offer
    // report are made up here.
    if (IsActiveAndEnabled()) OnEnable();
}

void RewardedButtonHandler::OnEnable() {
    if (!_initialized) return;
    // Forced because _currentState starts as RewardedNotAvailable: with no ad ready, a plain
    // comparison would see no change and leave the widgets as authored.
    RefreshState(true);
    _refreshDelay = RefreshDelayDuration;
    if (HubkitApp::HasSdk()) HubkitApp::Sdk().ReportRewardedOffer(_place, "");
}

void RewardedButtonHandler::Update(float) {
    // A free reward does not depend on ads, so there is nothing to poll.
    if (!_initialized || _forceFreeReward) return;
    // With frames of 0.2 s the delay runs 0.5, 0.3, 0.1, -0.1, so the third frame checks and
    // starts again from 0.5; the overshoot is not carried over.
    if (_refreshDelay > 0) _refreshDelay -= eng::Time::UnscaledDelta();
    if (_refreshDelay > 0) return;
    RefreshState(false);
    _refreshDelay = RefreshDelayDuration;
}

void RewardedButtonHandler::RefreshState(bool force) {
    const RewardedButtonState state = (_forceFreeReward || IsRewardedAvailable())
                                          ? RewardedButtonState::RewardedAvailable
                                          : RewardedButtonState::RewardedNotAvailable;
    if (force || state != _currentState) ApplyState(state);
    // Runs even when the state is unchanged, since a free reward needs no ad icon although the
    // state may already be RewardedAvailable.
    if (auto* group = iconGroup.Get()) group->GetEntity().SetActive(!_forceFreeReward);
}

void RewardedButtonHandler::ApplyState(RewardedButtonState state) {
    // Stored before the listener is called, so GetState inside it returns the new state.
    _currentState = state;
    const bool available = state == RewardedButtonState::RewardedAvailable;
    if (auto* group = iconGroup.Get()) group->SetState(state);
    if (auto* b = button.Get()) b->interactable = available;
    if (auto* a = buttonAnimator.Get()) a->SetEnabled(available);
    if (auto* a = buttonShineAnimator.Get()) a->SetEnabled(available);
    if (_stateChangeListener) _stateChangeListener(state);
}

bool RewardedButtonHandler::IsRewardedAvailable() const {
    if (_place.empty()) {
        eng::Log::Error("Placement is not set");
        return false;
    }
    return AdsService::IsRewardedAvailable(_place);
}

void RewardedButtonHandler::SetForceFreeReward(bool forceFreeReward) {
    _forceFreeReward = forceFreeReward;
    // Applied at once, so switching the free reward off does not wait for the next poll.
    RefreshState(true);
}

void RewardedButtonHandler::OnClick() {
    // Comes before the free grant too, so the check can swallow either kind of tap.
    if (_preClickHandler && _preClickHandler()) return;
    if (!_onClickResultAction) return;
    if (_forceFreeReward) {
        _onClickResultAction(true);
        return;
    }
    // The callback may come long after this button is gone (the ad closes after a reload).
    eng::Ref<RewardedButtonHandler> self(this);
    AdsService::ShowRewarded(_place, [self](bool success) {
        if (RewardedButtonHandler* handler = self.Get(); handler && handler->_onClickResultAction)
            handler->_onClickResultAction(success);
    });
}

}  // namespace game
