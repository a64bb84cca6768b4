#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Localization.h"
#include "sdk/PublisherSdk.h"

namespace sdk {

// A publisher SDK for tests: keeps every call it receives, with scripted ad availability and results and
// a game configuration the test can change.
class RecordingSdk final : public PublisherSdk {
public:
    struct Call {
        std::string name;
        std::vector<std::string> args;
        // "Name(arg1, arg2)"
        std::string Text() const;
    };

    void Init(const HubkitConfig& config) override;
    float GetInitProgress() const override { return _initProgress; }
    // Delivers the rewarded results that are due.
    void Update(float unscaledDt) override;
    const HubkitGameConfig& GetGameConfig() const override { return _gameConfig; }

    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(std::string_view placement) override;
    bool IsRewardedAvailable(std::string_view placement) const override;
    void ShowRewarded(std::string_view placement, std::function<void(bool success)> onClosed) override;
    void ReportRewardedOffer(std::string_view placement, std::string_view extra) override;

    void TrackLevelStarted(int levelNumber) override;
    void TrackLevelCompleted(int levelNumber, int score) override;
    void TrackLevelFailed(int levelNumber, int score) override;
    void TrackChunkStarted(std::string_view chunkName, int stageNumber) override;
    void TrackChunkCompleted(int stageNumber) override;
    void TrackChunkFailed() override;
    void TrackSoftCurrencyIncome(int amount, int balanceBefore, std::string_view source) override;
    void TrackSoftCurrencyOutcome(int amount, int balanceBefore, std::string_view source) override;
    void TrackApplicationLoaded() override;

    void ShowRatingPrompt() override;
    bool IsConsentApplicable() const override;
    void RevokeConsent() override;
    std::string GetLocalizedString(std::string_view key, const std::optional<std::string>& value1,
                                   const std::optional<std::string>& value2) const override;

    // What was received, in order. Queries (availability, progress, configuration, strings) are not kept.
    const std::vector<Call>& GetCalls() const { return _calls; }
    std::vector<std::string> GetCallTexts() const;
    int CountCalls(std::string_view name) const;
    void ClearCalls() { _calls.clear(); }
    const HubkitConfig& GetInitConfig() const { return _initConfig; }

    // Scripting.
    HubkitGameConfig& EditGameConfig() { return _gameConfig; }
    // 0 before Init and 1 after it, unless set.
    void SetInitProgress(float progress) { _initProgress = progress; }
    // Availability for every placement, and overrides per placement.
    void SetRewardedAvailable(bool available) { _rewardedAvailable = available; }
    void SetRewardedAvailable(std::string placement, bool available) { _availableByPlacement[std::move(placement)] = available; }
    // Set (true by default): a rewarded ad ends on the next Update with this result. Unset: it stays open
    // until FinishRewarded.
    void SetRewardedResult(std::optional<bool> result) { _rewardedResult = result; }
    bool HasPendingRewarded() const { return !_pendingRewarded.empty(); }
    // Ends the oldest open rewarded ad with the result.
    void FinishRewarded(bool success);
    void SetConsentApplicable(bool applicable) { _consentApplicable = applicable; }
    Localization& EditStrings() { return _strings; }

private:
    void Record(std::string name, std::vector<std::string> args = {});

    std::vector<Call> _calls;
    HubkitConfig _initConfig;
    HubkitGameConfig _gameConfig;
    float _initProgress = 0.0f;
    bool _rewardedAvailable = true;
    std::map<std::string, bool, std::less<>> _availableByPlacement;
    std::optional<bool> _rewardedResult = true;
    std::vector<std::function<void(bool)>> _pendingRewarded;
    bool _consentApplicable = false;
    Localization _strings;
};

}  // namespace sdk
