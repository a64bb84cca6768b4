/*
 * Keeps the placement strings for ad requests in one place as compile-time constants, with a
 * prefix that separates interstitial from rewarded placements.
 */
#pragma once
#include <string_view>

namespace game {

// Ad placement names.
struct AdsPlacements {
    static constexpr std::string_view InterRestart = "ad_interstitial_restart";
    static constexpr std::string_view InterWinNext = "ad_interstitial_win_next";
    static constexpr std::string_view InterFailRetry = "ad_interstitial_fail_retry";
    // Skipping a level has two placements, one for the fail panel and one for the HUD, so the two
    // remain distinct.
    static constexpr std::string_view RewardedSkipLevelFailPanel = "ad_rewarded_skip_level_fail";
    static constexpr std::string_view RewardedSkipLevelHud = "ad_rewarded_skip_level_hud";
    static constexpr std::string_view RewardedGetCup = "ad_rewarded_get_cup";
    static constexpr std::string_view RewardedGetBall = "ad_rewarded_get_ball";
    static constexpr std::string_view RewardedGetChestKeys = "ad_rewarded_get_chest_keys";
};

}  // namespace game
