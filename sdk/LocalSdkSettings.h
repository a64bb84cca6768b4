#pragma once
#include <filesystem>
#include <optional>

namespace sdk {

// How often interstitials may show, as ad networks pace them. A zero switches a rule off.
struct InterstitialPacing {
    // None before the player has started this level (one-based level number).
    int minLevelNumber = 3;
    // Seconds (real time) from one interstitial's start to the next one's.
    float minIntervalSeconds = 60.0f;
    // None this many seconds after a rewarded ad ended.
    float afterRewardedSeconds = 30.0f;

    static InterstitialPacing Off() { return {0, 0.0f, 0.0f}; }
};

// Switches of the local SDK, set by the application (command line, player settings) or by tests.
struct LocalSdkSettings {
    // Off: no banner, interstitials are skipped and rewarded ads are unavailable.
    bool adsAvailable = true;
    // Whether privacy consent rules apply to this player.
    bool consentRulesApply = false;
    // Set: rewarded ads show nothing and end on the next update with this result (tests, headless runs).
    std::optional<bool> rewardedResult;
    // Replaces the bundled remote configuration file when set.
    std::optional<std::filesystem::path> remoteConfigFile;
    float initSeconds = 0.4f;
    float interstitialSeconds = 1.5f;
    InterstitialPacing interstitialPacing;
    float rewardedSeconds = 5.0f;
};

}  // namespace sdk
