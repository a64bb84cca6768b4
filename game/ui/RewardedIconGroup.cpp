#include "game/ui/RewardedIconGroup.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Animator.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::RewardedIconGroup, "RewardedIconGroup");

void RewardedIconGroup::SetState(RewardedButtonState state) {
    if (auto* animator = iconSwitchAnimator.Get())
        animator->SetBool(LoaderActive, state == RewardedButtonState::RewardedNotAvailable);
}

}  // namespace game
