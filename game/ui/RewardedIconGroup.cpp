/*
 * Turns the availability state into the animator's loader flag, which is true only for
 * RewardedNotAvailable.
 */
#include "game/ui/RewardedIconGroup.h"

#include "engine/render/Animator.h"

namespace game {

void RewardedIconGroup::SetState(RewardedButtonState state) {
    if (auto* animator = iconSwitchAnimator.Get())
        animator->SetBool(LoaderActive, state == RewardedButtonState::RewardedNotAvailable);
}

}  // namespace game
