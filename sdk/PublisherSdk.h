#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/HubkitConfig.h"
#include "sdk/HubkitGameConfig.h"

namespace sdk {

// Everything the game asks of a publisher SDK. The game owns one instance for the app run and drives it
// from its main loop with Update; every callback runs on the main thread from inside Update (the one
// exception: ShowRewarded when no ad is available calls back with false at once).
class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;

    // Start-up. Init is called once; the progress goes from 0 to 1 over the following updates.
    virtual void Init(const HubkitConfig& config) = 0;
    virtual float GetInitProgress() const = 0;
    bool IsInitialized() const { return GetInitProgress() >= 1.0f; }
    // Advances timers (initialisation, ads) by real seconds and delivers callbacks.
    virtual void Update(float unscaledDt) = 0;

    // The remote game configuration: the defaults until the remote values are in, read at the moment of use.
    virtual const HubkitGameConfig& GetGameConfig() const = 0;

    // Ads.
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Whether an interstitial is actually shown is the SDK's decision; the caller never waits for it.
    virtual void ShowInterstitial(std::string_view placement) = 0;
    virtual bool IsRewardedAvailable(std::string_view placement) const = 0;
    // onClosed(true) when the reward was earned, onClosed(false) when the ad was closed early or none was shown.
    virtual void ShowRewarded(std::string_view placement, std::function<void(bool success)> onClosed) = 0;
    virtual void ReportRewardedOffer(std::string_view placement, std::string_view extra) = 0;

    // Analytics.
    virtual void TrackLevelStarted(int levelNumber) = 0;
    virtual void TrackLevelCompleted(int levelNumber, int score) = 0;
    virtual void TrackLevelFailed(int levelNumber, int score) = 0;
    virtual void TrackChunkStarted(std::string_view chunkName, int stageNumber) = 0;
    // The completed stage: the one started last, or one passed over when an attempt resumes further on.
    virtual void TrackChunkCompleted(int stageNumber) = 0;
    virtual void TrackChunkFailed() = 0;
    virtual void TrackSoftCurrencyIncome(int amount, int balanceBefore, std::string_view source) = 0;
    virtual void TrackSoftCurrencyOutcome(int amount, int balanceBefore, std::string_view source) = 0;
    virtual void TrackApplicationLoaded() = 0;

    // The SDK decides whether the prompt is actually shown.
    virtual void ShowRatingPrompt() = 0;

    // Whether privacy consent rules apply to the player, and withdrawing the consent given.
    virtual bool IsConsentApplicable() const = 0;
    virtual void RevokeConsent() = 0;

    // The string of a key with "{0}" and "{1}" replaced by the values given; a missing key gives the key.
    virtual std::string GetLocalizedString(std::string_view key, const std::optional<std::string>& value1,
                                           const std::optional<std::string>& value2) const = 0;
};

}  // namespace sdk
