/*
 * Stores received commands as a name plus arguments turned into text, so a test can compare or
 * count them afterwards. Rewarded ads are the part with state: the callback of an available ad
 * joins a queue, which Update empties once a result is scripted and FinishRewarded shortens by
 * one, oldest first. An unavailable ad is answered on the spot and does not enter the queue.
 */
#include "sdk/RecordingSdk.h"

namespace sdk {

std::string RecordingSdk::Call::Text() const {
    std::string text = name + "(";
    // The separator goes before each argument but the first: "TrackLevelCompleted" with "3" and
    // "120" gives "TrackLevelCompleted(3, 120)", and a call without arguments gives "Init()".
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
    return text + ")";
}

void RecordingSdk::Record(std::string name, std::vector<std::string> args) {
    _calls.push_back({std::move(name), std::move(args)});
}

std::vector<std::string> RecordingSdk::GetCallTexts() const {
    std::vector<std::string> texts;
    for (const auto& call : _calls) texts.push_back(call.Text());
    return texts;
}

int RecordingSdk::CountCalls(std::string_view name) const {
    int count = 0;
    // The comparison adds 1 or 0; the name must match in full and the arguments play no part.
    for (const auto& call : _calls) count += call.name == name;
    return count;
}

void RecordingSdk::Init(const HubkitConfig& config) {
    _initConfig = config;
    // Start-up finishes at once, overwriting a progress set before Init; a test that wants a
    // partial progress sets it afterwards.
    _initProgress = 1.0f;
    Record("Init");
}

void RecordingSdk::Update(float) {
    if (!_rewardedResult) return;
    // The queue is taken out before any callback runs, because a callback may call ShowRewarded
    // again. That new ad lands in the emptied member and waits for the next Update instead of
    // growing the vector being looped over.
    auto due = std::move(_pendingRewarded);
    _pendingRewarded.clear();
    for (auto& callback : due) callback(*_rewardedResult);
}

void RecordingSdk::ShowBanner() { Record("ShowBanner"); }
void RecordingSdk::HideBanner() { Record("HideBanner"); }
void RecordingSdk::ShowInterstitial(std::string_view placement) { Record("ShowInterstitial", {std::string(placement)}); }

bool RecordingSdk::IsRewardedAvailable(std::string_view placement) const {
    auto found = _availableByPlacement.find(placement);
    // An override wins in both directions, so one placement can be off while the general setting
    // is on, or the reverse.
    return found != _availableByPlacement.end() ? found->second : _rewardedAvailable;
}

void RecordingSdk::ShowRewarded(std::string_view placement, std::function<void(bool success)> onClosed) {
    Record("ShowRewarded", {std::string(placement)});
    // An empty std::function throws when called, so it is replaced by one that does nothing and
    // the later calls need no check.
    if (!onClosed) onClosed = [](bool) {};
    if (!IsRewardedAvailable(placement))
        onClosed(false);
    else
        _pendingRewarded.push_back(std::move(onClosed));
}

void RecordingSdk::FinishRewarded(bool success) {
    if (_pendingRewarded.empty()) return;
    // Removed from the queue before it is called, so the callback can open another ad and
    // HasPendingRewarded no longer counts this one.
    auto callback = std::move(_pendingRewarded.front());
    _pendingRewarded.erase(_pendingRewarded.begin());
    callback(success);
}

void RecordingSdk::ReportRewardedOffer(std::string_view placement, std::string_view extra) {
    Record("ReportRewardedOffer", {std::string(placement), std::string(extra)});
}

void RecordingSdk::TrackLevelStarted(int n) { Record("TrackLevelStarted", {std::to_string(n)}); }
void RecordingSdk::TrackLevelCompleted(int n, int score) {
    Record("TrackLevelCompleted", {std::to_string(n), std::to_string(score)});
}
void RecordingSdk::TrackLevelFailed(int n, int score) {
    Record("TrackLevelFailed", {std::to_string(n), std::to_string(score)});
}
void RecordingSdk::TrackChunkStarted(std::string_view name, int stage) {
    Record("TrackChunkStarted", {std::string(name), std::to_string(stage)});
}
void RecordingSdk::TrackChunkCompleted(int stage) { Record("TrackChunkCompleted", {std::to_string(stage)}); }
void RecordingSdk::TrackChunkFailed() { Record("TrackChunkFailed"); }
void RecordingSdk::TrackSoftCurrencyIncome(int amount, int before, std::string_view source) {
    Record("TrackSoftCurrencyIncome", {std::to_string(amount), std::to_string(before), std::string(source)});
}
void RecordingSdk::TrackSoftCurrencyOutcome(int amount, int before, std::string_view source) {
    Record("TrackSoftCurrencyOutcome", {std::to_string(amount), std::to_string(before), std::string(source)});
}
void RecordingSdk::TrackApplicationLoaded() { Record("TrackApplicationLoaded"); }
void RecordingSdk::ShowRatingPrompt() { Record("ShowRatingPrompt"); }
bool RecordingSdk::IsConsentApplicable() const { return _consentApplicable; }
void RecordingSdk::RevokeConsent() { Record("RevokeConsent"); }

std::string RecordingSdk::GetLocalizedString(std::string_view key, const std::optional<std::string>& value1,
                                             const std::optional<std::string>& value2) const {
    return _strings.Get(key, value1, value2);
}

}  // namespace sdk
