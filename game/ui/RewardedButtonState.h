/*
 * Gives the rewarded button and its icon one shared availability state.
 */
#pragma once

namespace game {

enum class RewardedButtonState { RewardedAvailable = 0, RewardedNotAvailable = 1 };

}  // namespace game
