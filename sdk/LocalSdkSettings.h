#pragma once
#include <filesystem>
#include <optional>

namespace sdk {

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
    float rewardedSeconds = 5.0f;
};

}  // namespace sdk
