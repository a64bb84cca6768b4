/*
 * Plays the part of the publisher SDK on the local machine: timed ad overlays, consent and rating
 * dialogs, a banner, texts, remote configuration and reports to a file. Init loads the
 * configuration, and later Update calls finish initialisation, advance the clock and drive the
 * overlay. One overlay is shown at a time; dialogs wait in a queue, while ads asked for meanwhile
 * are refused. Button presses are only recorded and take effect in the next Update. Consent and
 * the rating answer are saved as soon as they change.
 */
#include "sdk/LocalSdk.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"

namespace sdk {

namespace {
constexpr const char* AnalyticsFileName = "analytics.jsonl";
constexpr const char* StateFileName = "sdk-state.json";
constexpr const char* RemoteConfigFileName = "remote-config.json";
}  // namespace

// _analytics and _state are built from _dataDir, so _dataDir has to be declared before them.
// English is loaded here so that texts can be looked up before Init is called.
LocalSdk::LocalSdk(std::filesystem::path contentDir, std::filesystem::path dataDir, LocalSdkSettings settings)
    : _contentDir(std::move(contentDir)),
      _dataDir(std::move(dataDir)),
      _settings(std::move(settings)),
      _analytics(_dataDir / AnalyticsFileName),
      _state(LocalSdkState::Load(_dataDir / StateFileName)) {
    _localization.Load(_contentDir / "strings" / "en.json");
    _banner.text = Text("sdk_banner");
}

void LocalSdk::Init(const HubkitConfig& config) {
    if (_initStarted) {
        eng::Log::Error("Publisher SDK initialisation was asked for twice; the second call is ignored");
        return;
    }
    // Set before the loading below, so a missing language table or configuration file does not
    // allow a second attempt.
    _initStarted = true;
    _config = config;

    if (config.systemLanguageOverride != HubkitLanguage::English) {
        auto file = _contentDir / "strings" / (std::string(LanguageCode(config.systemLanguageOverride)) + ".json");
        std::error_code error;
        if (std::filesystem::exists(file, error))
            _localization.Load(file);
        else
            eng::Log::Info("No string table for language " + std::string(LanguageCode(config.systemLanguageOverride)) +
                           ", English used");
    }

    // A file named in the settings takes the place of the bundled one; the two are not merged. The
    // values are in place when Init returns, before initialisation counts as complete.
    std::filesystem::path file = _settings.remoteConfigFile ? *_settings.remoteConfigFile : _contentDir / RemoteConfigFileName;
    std::string text, error;
    if (!eng::ReadTextFile(file, HubkitGameConfig::MaxTextBytes, text, error))
        eng::Log::Error("Remote config file could not be read, defaults used: " + file.string() + " (" + error + ")");
    else
        _gameConfig.ApplyJson(text, file.string());
}

float LocalSdk::GetInitProgress() const {
    if (_initComplete) return 1.0f;
    if (!_initStarted) return 0.0f;
    if (_settings.initSeconds <= 0) return 0.99f;
    // Progress stays at 0.99 at most until CompleteInit has run, so 1 can be read as ready. With
    // initSeconds 2, an elapsed time of 1 gives 0.5.
    return std::clamp(_initElapsed / _settings.initSeconds, 0.0f, 0.99f);
}

void LocalSdk::CompleteInit() {
    // Set before the steps below because RefreshBanner, and ad requests made from onInitialized,
    // test it.
    _initComplete = true;
    eng::Log::Info("Local publisher SDK ready");
    // Asked only while consent is Unknown, so a stored refusal or revocation is not questioned
    // again. The dialog opens before onInitialized runs, so an ad requested in that callback finds
    // the overlay taken.
    if (_settings.consentRulesApply && _state.consent == ConsentState::Unknown) OpenDialog(OverlayKind::ConsentRequest);
    RefreshBanner();
    if (_config.onInitialized) _config.onInitialized();
}

void LocalSdk::Update(float unscaledDt) {
    // A NaN, infinite or negative step counts as 0, so the clock that the ad pacing relies on
    // cannot run backwards or become unusable.
    float dt = std::isfinite(unscaledDt) && unscaledDt > 0 ? unscaledDt : 0.0f;
    _clock += dt;
    // Cleared at the start of each Update, so a closing that happens further down stays visible to
    // the game until the next Update.
    _overlayJustClosed = false;
    if (_initStarted && !_initComplete) {
        _initElapsed += dt;
        // With initSeconds at 0 or below, the first Update after Init completes initialisation,
        // never Init itself.
        if (_initElapsed >= _settings.initSeconds) CompleteInit();
    }
    // Results scripted by the settings, due from the previous frame.
    auto due = std::move(_dueRewarded);
    // The list is emptied before the callbacks run, so one that calls ShowRewarded again can queue
    // a new result. That result waits for the next Update and does not disturb this loop.
    _dueRewarded.clear();
    for (auto& [callback, success] : due) {
        _lastRewardedEnd = _clock;
        callback(success);
    }

    UpdateOverlay(dt);
    // Runs after UpdateOverlay, so a waiting dialog can appear in the same Update that closed the
    // previous overlay. If a reward callback has opened another ad, the dialog keeps waiting.
    if (!_overlay.IsShown() && !_queuedDialogs.empty()) {
        OverlayKind next = _queuedDialogs.front();
        _queuedDialogs.pop_front();
        ShowDialogNow(next);
    }
}

void LocalSdk::UpdateOverlay(float dt) {
    // The press is taken out whatever is on screen, so one press cannot also answer the overlay
    // that comes next.
    Press press = std::exchange(_press, Press::None);
    switch (_overlay.kind) {
        case OverlayKind::None:
            return;
        case OverlayKind::Interstitial:
            _overlay.secondsLeft = std::max(0.0f, _overlay.secondsLeft - dt);
            if (press == Press::Close || _overlay.secondsLeft <= 0) CloseOverlay();
            return;
        case OverlayKind::Rewarded:
            // Closing is tested before the countdown: a press handled in the Update in which the
            // time would run out still counts as closed early, without a reward.
            if (press == Press::Close) return FinishRewarded(false);
            _overlay.secondsLeft = std::max(0.0f, _overlay.secondsLeft - dt);
            if (_overlay.secondsLeft <= 0) FinishRewarded(true);
            return;
        case OverlayKind::RatingPrompt:
            if (press == Press::None) return;
            // Only accepting is remembered for good. Choosing later just closes the prompt, which
            // can then return in another run.
            if (press == Press::Accept) {
                eng::Log::Info("Rating prompt answered: rate");
                _state.ratingAnswered = true;
                SaveState();
            }
            CloseOverlay();
            return;
        case OverlayKind::ConsentRequest:
            if (press == Press::None) return;
            // Any press other than Accept declines. Both answers are saved, so the question is
            // settled either way.
            _state.consent = press == Press::Accept ? ConsentState::Given : ConsentState::Declined;
            eng::Log::Info(std::string("Consent ") + ConsentStateName(_state.consent));
            SaveState();
            CloseOverlay();
            return;
        case OverlayKind::ConsentRevoked:
            if (press != Press::None) CloseOverlay();
            return;
    }
}

void LocalSdk::CloseOverlay() {
    // The kind has to be read before the overlay is reset below, or the pause after a rewarded ad
    // would not start.
    if (_overlay.kind == OverlayKind::Rewarded) _lastRewardedEnd = _clock;
    _overlayJustClosed = _overlay.IsShown();
    _overlay = SdkOverlay{};
    RefreshBanner();
}

void LocalSdk::FinishRewarded(bool success) {
    // Logged first because CloseOverlay clears the placement.
    eng::Log::Info("Rewarded ad " + _overlay.placement + (success ? " watched, reward earned" : " closed early, no reward"));
    // The callback is moved out, the member cleared and the overlay closed before the call.
    // IsRewardedAvailable tests both, so the callback can start another ad straight away. The
    // explicit nullptr is needed because a moved-from std::function is not guaranteed to be empty.
    auto callback = std::move(_rewardedCallback);
    _rewardedCallback = nullptr;
    CloseOverlay();
    if (callback) callback(success);
}

void LocalSdk::PressClose() {
    // Presses for a button the overlay does not have are dropped. If both buttons are pressed
    // before an Update, the later press wins.
    if (_overlay.hasClose) _press = Press::Close;
}

void LocalSdk::PressAccept() {
    if (_overlay.hasAccept) _press = Press::Accept;
}

void LocalSdk::SetAdsAvailable(bool available) {
    _settings.adsAvailable = available;
    RefreshBanner();
}

void LocalSdk::RefreshBanner() {
    // Full-screen ads cover the banner; it comes back when they close.
    _banner.visible = _bannerRequested && _settings.adsAvailable && _initComplete && !_overlay.IsFullScreen();
}

void LocalSdk::ShowBanner() {
    _bannerRequested = true;
    RefreshBanner();
}

void LocalSdk::HideBanner() {
    _bannerRequested = false;
    RefreshBanner();
}

void LocalSdk::ShowInterstitial(std::string_view placement) {
    // The first matching reason is the one logged, and pacing is consulted only when nothing else
    // stands in the way. A null reason lets the ad through.
    const char* reason = !_settings.adsAvailable ? "ads are off"
                         : !_initComplete        ? "the SDK is not ready"
                         : _overlay.IsShown()    ? "another overlay is open"
                                                 : PacingRefusal();
    if (reason) {
        eng::Log::Info("Interstitial " + std::string(placement) + " skipped: " + reason);
        return;
    }
    // The interval runs from the start of an ad, so its own duration counts. With
    // minIntervalSeconds 30 and a start at clock 100, requests are refused until 130.
    _lastInterstitialStart = _clock;
    OpenAdOverlay(OverlayKind::Interstitial, placement, "sdk_interstitial", _settings.interstitialSeconds);
    eng::Log::Info("Interstitial " + std::string(placement) + " shown");
}

const char* LocalSdk::PacingRefusal() const {
    const InterstitialPacing& pacing = _settings.interstitialPacing;
    if (_levelNumberStarted < pacing.minLevelNumber) return "too early in the game";
    // A negative time means that no such ad has happened yet, so the first one is not held back by
    // an interval.
    if (_lastInterstitialStart >= 0 && _clock - _lastInterstitialStart < pacing.minIntervalSeconds)
        return "too soon after the last interstitial";
    if (_lastRewardedEnd >= 0 && _clock - _lastRewardedEnd < pacing.afterRewardedSeconds)
        return "too soon after a rewarded ad";
    return nullptr;
}

void LocalSdk::OpenAdOverlay(OverlayKind kind, std::string_view placement, const std::string& textKey,
                             float seconds) {
    // Replaces whatever overlay is set without asking, so callers first make sure that none is
    // shown. The text key is a stem: "sdk_rewarded" looks up "sdk_rewarded_title" and
    // "sdk_rewarded_body".
    _overlay = SdkOverlay{};
    _overlay.kind = kind;
    _overlay.placement = placement;
    _overlay.title = Text(textKey + "_title");
    _overlay.body = Text(textKey + "_body");
    _overlay.totalSeconds = _overlay.secondsLeft = seconds;
    _overlay.hasClose = true;
    _overlay.closeLabel = Text("sdk_close");
    RefreshBanner();
}

bool LocalSdk::IsRewardedAvailable(std::string_view) const {
    // A scripted result that is still due opens no overlay, so _dueRewarded is tested separately
    // to keep a second request from overlapping it.
    return _settings.adsAvailable && _initComplete && !_overlay.IsShown() && !_rewardedCallback && _dueRewarded.empty();
}

void LocalSdk::ShowRewarded(std::string_view placement, std::function<void(bool success)> onClosed) {
    // An empty function is replaced so that the paths below can call it without a check.
    if (!onClosed) onClosed = [](bool) {};
    if (!IsRewardedAvailable(placement)) {
        eng::Log::Info("Rewarded ad " + std::string(placement) + " not available");
        // A refusal answers at once, inside this call, whereas an ad that is accepted answers from
        // a later Update. Callers must cope with both.
        onClosed(false);
        return;
    }
    // With a scripted result no overlay opens and no time is counted; the answer comes in the next
    // Update.
    if (_settings.rewardedResult) {
        _dueRewarded.emplace_back(std::move(onClosed), *_settings.rewardedResult);
        return;
    }
    _rewardedCallback = std::move(onClosed);
    OpenAdOverlay(OverlayKind::Rewarded, placement, "sdk_rewarded", _settings.rewardedSeconds);
    eng::Log::Info("Rewarded ad " + std::string(placement) + " shown");
}

void LocalSdk::ReportRewardedOffer(std::string_view placement, std::string_view extra) {
    Report("rewarded_offer", {{"placement", placement}, {"extra", extra}});
}

void LocalSdk::TrackLevelStarted(int levelNumber) {
    // Kept whether or not the report is written, because interstitial pacing and the names made in
    // TrackChunkCompleted use it.
    _levelNumberStarted = levelNumber;
    Report("level_started", {{"level", levelNumber}});
}

void LocalSdk::TrackLevelCompleted(int levelNumber, int score) {
    Report("level_completed", {{"level", levelNumber}, {"score", score}});
}

void LocalSdk::TrackLevelFailed(int levelNumber, int score) {
    Report("level_failed", {{"level", levelNumber}, {"score", score}});
}

void LocalSdk::TrackChunkStarted(std::string_view chunkName, int stageNumber) {
    _lastChunkName = chunkName;
    _lastChunkStage = stageNumber;
    Report("chunk_started", {{"chunk", chunkName}, {"stage", stageNumber}});
}

// A stage passed over on a resumed attempt was never started: its name is made the way the game names
// chunks, "{level}_{stage}".
void LocalSdk::TrackChunkCompleted(int stageNumber) {
    // If level 7 last started stage 1, completing stage 1 reports the name given at its start,
    // while completing stage 2 reports "7_2".
    const std::string chunk = stageNumber == _lastChunkStage
                                  ? _lastChunkName
                                  : std::to_string(_levelNumberStarted) + "_" + std::to_string(stageNumber);
    Report("chunk_completed", {{"chunk", chunk}, {"stage", stageNumber}});
}

void LocalSdk::TrackChunkFailed() {
    Report("chunk_failed", {{"chunk", _lastChunkName}, {"stage", _lastChunkStage}});
}

void LocalSdk::TrackSoftCurrencyIncome(int amount, int balanceBefore, std::string_view source) {
    Report("soft_currency_income", {{"amount", amount}, {"balanceBefore", balanceBefore}, {"source", source}});
}

void LocalSdk::TrackSoftCurrencyOutcome(int amount, int balanceBefore, std::string_view source) {
    Report("soft_currency_outcome", {{"amount", amount}, {"balanceBefore", balanceBefore}, {"source", source}});
}

void LocalSdk::TrackApplicationLoaded() { Report("application_loaded"); }

void LocalSdk::ShowRatingPrompt() {
    // A request before initialisation is dropped without marking the prompt as shown, so it can be
    // made again later in the run.
    if (!_initComplete || _state.ratingAnswered || _ratingShownThisRun) return;
    _ratingShownThisRun = true;
    OpenDialog(OverlayKind::RatingPrompt);
}

void LocalSdk::RevokeConsent() {
    _state.consent = ConsentState::Revoked;
    SaveState();
    eng::Log::Info("Consent revoked");
    // A consent request still waiting is removed, because answering it later would overwrite the
    // revocation.
    _queuedDialogs.erase(std::remove(_queuedDialogs.begin(), _queuedDialogs.end(), OverlayKind::ConsentRequest),
                         _queuedDialogs.end());
    OpenDialog(OverlayKind::ConsentRevoked);
}

std::string LocalSdk::GetLocalizedString(std::string_view key, const std::optional<std::string>& value1,
                                         const std::optional<std::string>& value2) const {
    return _localization.Get(key, value1, value2);
}

// Shows a dialog now, or after the overlay on screen closes. A dialog already waiting is not queued twice.
void LocalSdk::OpenDialog(OverlayKind kind) {
    // Covers the dialog on screen as well as those waiting, so repeating a request has no effect.
    if (_overlay.kind == kind || std::find(_queuedDialogs.begin(), _queuedDialogs.end(), kind) != _queuedDialogs.end())
        return;
    if (_overlay.IsShown())
        _queuedDialogs.push_back(kind);
    else
        ShowDialogNow(kind);
}

void LocalSdk::ShowDialogNow(OverlayKind kind) {
    _overlay = SdkOverlay{};
    _overlay.kind = kind;
    // All dialogs can be closed, so none can block the queue for good. The revocation notice has
    // no accept button, and PressAccept ignores it.
    _overlay.hasClose = true;
    switch (kind) {
        case OverlayKind::RatingPrompt:
            _overlay.title = Text("sdk_rate_title");
            _overlay.body = Text("sdk_rate_body");
            _overlay.hasAccept = true;
            _overlay.acceptLabel = Text("sdk_rate_accept");
            _overlay.closeLabel = Text("sdk_rate_later");
            break;
        case OverlayKind::ConsentRequest:
            _overlay.title = Text("sdk_consent_title");
            _overlay.body = Text("sdk_consent_body");
            _overlay.hasAccept = true;
            _overlay.acceptLabel = Text("sdk_consent_accept");
            _overlay.closeLabel = Text("sdk_consent_decline");
            break;
        case OverlayKind::ConsentRevoked:
            _overlay.title = Text("sdk_consent_revoked_title");
            _overlay.body = Text("sdk_consent_revoked_body");
            _overlay.closeLabel = Text("sdk_ok");
            break;
        default:
            break;
    }
    RefreshBanner();
}

// Where consent rules apply, reports are kept only once the player has given consent.
void LocalSdk::Report(std::string_view event, nlohmann::ordered_json fields) {
    // Without consent a report is dropped, not held back, so giving consent later does not bring
    // earlier events into the file.
    if (_settings.consentRulesApply && _state.consent != ConsentState::Given) return;
    _analytics.Write(event, std::move(fields));
}

void LocalSdk::SaveState() { _state.Save(_dataDir / StateFileName); }

}  // namespace sdk
