#pragma once
#include <functional>
#include <string_view>

namespace game {

// The game's ad requests, over the running publisher SDK. Without an SDK nothing is shown and a
// rewarded request fails at once.
class AdsService {
public:
    static void ShowBanner();
    static void HideBanner();
    // The continuation runs at once: the game never waits for an interstitial.
    static void ShowInterstitial(std::string_view placement, const std::function<void()>& continuation = {});
    static bool IsRewardedAvailable(std::string_view placement);
    static void ShowRewarded(std::string_view placement, std::function<void(bool success)> onClosed);
};

}  // namespace game
