/*
 * Forwards level and chunk reports to the publisher SDK and drops them while none is running;
 * nothing is queued for later. Skipped levels are not overridden here, so the adapter's empty
 * method swallows them.
 */
#include "game/services/HubkitAnalyticsService.h"

#include "game/services/HubkitApp.h"

namespace game {
namespace {
// Tests HasSdk first because Sdk() throws without an SDK.
template <class F>
void WithSdk(F&& f) {
    if (HubkitApp::HasSdk()) f(HubkitApp::Sdk());
}
}  // namespace

void HubkitAnalyticsService::TrackLevelStart(int n) {
    WithSdk([n](auto& sdk) { sdk.TrackLevelStarted(n); });
}
void HubkitAnalyticsService::TrackLevelChunkStart(std::string_view name, int s) {
    // Capturing the string_view is fine because WithSdk calls the lambda before returning.
    WithSdk([name, s](auto& sdk) { sdk.TrackChunkStarted(name, s); });
}
void HubkitAnalyticsService::TrackLevelChunkComplete(int s) {
    WithSdk([s](auto& sdk) { sdk.TrackChunkCompleted(s); });
}
void HubkitAnalyticsService::TrackLevelChunkFail(int) {
    WithSdk([](auto& sdk) { sdk.TrackChunkFailed(); });
}
void HubkitAnalyticsService::TrackLevelComplete(int n) {
    WithSdk([n](auto& sdk) { sdk.TrackLevelCompleted(n, 0); });
}
void HubkitAnalyticsService::TrackLevelFail(int n) {
    WithSdk([n](auto& sdk) { sdk.TrackLevelFailed(n, 0); });
}
void HubkitAnalyticsService::TrackLevelRestart(int n) {
    WithSdk([n](auto& sdk) { sdk.TrackLevelFailed(n, 0); });
}

}  // namespace game
