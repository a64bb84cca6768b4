#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "sdk/AnalyticsWriter.h"
#include "sdk/LocalSdkSettings.h"
#include "sdk/LocalSdkState.h"
#include "sdk/Localization.h"
#include "sdk/PublisherSdk.h"
#include "sdk/SdkOverlay.h"

namespace sdk {

// The game's own publisher SDK for desktop and headless runs. Remote configuration comes from a bundled
// JSON file (or the one given in the settings), ads are simulated as overlays the presentation layer
// draws, analytics go to "analytics.jsonl" and what must be remembered to "sdk-state.json", both in the
// user data folder; strings come from content/strings/<language>.json.
class LocalSdk final : public PublisherSdk {
public:
    LocalSdk(std::filesystem::path contentDir, std::filesystem::path dataDir, LocalSdkSettings settings = {});

    void Init(const HubkitConfig& config) override;
    float GetInitProgress() const override;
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

    // Shown at most once per run, and never again once the player answered it.
    void ShowRatingPrompt() override;
    bool IsConsentApplicable() const override { return _settings.consentRulesApply; }
    // Remembers the revocation and shows a short notice.
    void RevokeConsent() override;
    // Asks for consent again (a settings button, the debug keys); waits for an overlay on screen to close.
    void RequestConsent() { OpenDialog(OverlayKind::ConsentRequest); }

    std::string GetLocalizedString(std::string_view key, const std::optional<std::string>& value1,
                                   const std::optional<std::string>& value2) const override;

    // For the presentation layer: what to draw, and the buttons of the overlay. A press takes effect on
    // the next Update; a press the overlay has no button for is ignored.
    const SdkOverlay& GetOverlay() const { return _overlay; }
    const SdkBanner& GetBanner() const { return _banner; }
    void PressClose();
    void PressAccept();
    // An overlay closed in the SDK's last update: a press now was aimed at it, not at the game.
    bool HasOverlayJustClosed() const { return _overlayJustClosed; }

    // Player and test switches.
    void SetAdsAvailable(bool available);
    bool IsAdsAvailable() const { return _settings.adsAvailable; }
    void SetConsentRulesApply(bool apply) { _settings.consentRulesApply = apply; }
    ConsentState GetConsentState() const { return _state.consent; }
    bool IsRatingAnswered() const { return _state.ratingAnswered; }
    const std::filesystem::path& GetAnalyticsPath() const { return _analytics.GetPath(); }

private:
    enum class Press { None, Close, Accept };

    void CompleteInit();
    void UpdateOverlay(float dt);
    void OpenDialog(OverlayKind kind);
    void ShowDialogNow(OverlayKind kind);
    void FinishRewarded(bool success);
    void CloseOverlay();
    // Why the pacing holds an interstitial back now, or none.
    const char* PacingRefusal() const;
    void RefreshBanner();
    // Opens a full-screen ad with the texts "<textKey>_title" and "<textKey>_body".
    void OpenAdOverlay(OverlayKind kind, std::string_view placement, const std::string& textKey, float seconds);
    void SaveState();
    void Report(std::string_view event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    std::string Text(std::string_view key) const { return _localization.Get(key); }

    std::filesystem::path _contentDir;
    std::filesystem::path _dataDir;
    LocalSdkSettings _settings;
    HubkitConfig _config;
    HubkitGameConfig _gameConfig;
    Localization _localization;
    AnalyticsWriter _analytics;
    LocalSdkState _state;

    bool _initStarted = false;
    bool _initComplete = false;
    float _initElapsed = 0;

    SdkOverlay _overlay;
    SdkBanner _banner;
    bool _bannerRequested = false;
    Press _press = Press::None;
    std::deque<OverlayKind> _queuedDialogs;
    std::function<void(bool)> _rewardedCallback;
    std::vector<std::pair<std::function<void(bool)>, bool>> _dueRewarded;
    bool _ratingShownThisRun = false;
    bool _overlayJustClosed = false;
    // Real seconds since the SDK was created, and the pacing marks on that clock.
    double _clock = 0;
    double _lastInterstitialStart = -1;
    double _lastRewardedEnd = -1;
    int _levelNumberStarted = 0;
    std::string _lastChunkName;
    int _lastChunkStage = 0;
};

}  // namespace sdk
