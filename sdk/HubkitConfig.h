#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace sdk {

enum class HubkitLanguage { English, French, German, Spanish, Portuguese, Italian, Russian, Japanese };

// Two-letter code naming the string table of a language ("en" for content/strings/en.json).
constexpr std::string_view LanguageCode(HubkitLanguage language) {
    switch (language) {
        case HubkitLanguage::English: return "en";
        case HubkitLanguage::French: return "fr";
        case HubkitLanguage::German: return "de";
        case HubkitLanguage::Spanish: return "es";
        case HubkitLanguage::Portuguese: return "pt";
        case HubkitLanguage::Italian: return "it";
        case HubkitLanguage::Russian: return "ru";
        case HubkitLanguage::Japanese: return "ja";
    }
    return "en";
}

// What the application hands to the SDK when it starts it. The app key is a public identifier of the
// game, injected by the build or the command line; it is never logged and must never be a credential.
struct HubkitConfig {
    std::string appKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    HubkitLanguage systemLanguageOverride = HubkitLanguage::English;
    int analyticsSegmentOverride = -1;
    // Called once from Update when initialisation completes; unset by default.
    std::function<void()> onInitialized;
};

}  // namespace sdk
