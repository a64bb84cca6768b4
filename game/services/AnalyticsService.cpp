/*
 * Owns the single analytics instance and fans each tracking call out to its sinks. Callers go
 * through Instance, which returns the real service after Initialize or InitializeWith and a
 * do-nothing sink otherwise. Each Track method wraps its arguments in a lambda, and ForEach runs
 * it on the sinks in the order they were given.
 */
#include "game/services/AnalyticsService.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/services/HubkitAnalyticsService.h"

namespace game {

std::unique_ptr<AnalyticsService> AnalyticsService::_instance;

void AnalyticsService::Initialize() {
    if (_instance) {
        eng::Log::Error("AnalyticsService has already been called");
        return;
    }
    std::vector<std::unique_ptr<IAnalyticsService>> services;
    services.push_back(std::make_unique<HubkitAnalyticsService>());
    // The constructor is private, so std::make_unique could not call it; reset with new works from
    // inside the class.
    _instance.reset(new AnalyticsService(std::move(services)));
}

void AnalyticsService::InitializeWith(std::vector<std::unique_ptr<IAnalyticsService>> services) {
    // Unlike Initialize, this replaces an existing instance, destroying the old sinks.
    _instance.reset(new AnalyticsService(std::move(services)));
}

// Afterwards Initialize works again, and references obtained earlier from Instance are dangling.
void AnalyticsService::Shutdown() { _instance.reset(); }

IAnalyticsService& AnalyticsService::Instance() {
    if (_instance) return *_instance;
    eng::Log::Error("AnalyticsService is not initialized, call Initialize() before use.");
    // A function-local static stays valid after return, so callers can use the reference without a
    // null check.
    static NoopAnalyticsService noop;
    return noop;
}

void AnalyticsService::ForEach(const std::function<void(IAnalyticsService&)>& report) {
    for (auto& service : _services) {
        // The try sits inside the loop so that one sink's failure does not stop the next. Only
        // std::exception is caught; another thrown type leaves ForEach.
        try {
            report(*service);
        } catch (const std::exception& e) {
            eng::Log::Error(e.what());
        }
    }
}

void AnalyticsService::TrackLevelStart(int n) {
    ForEach([n](IAnalyticsService& s) { s.TrackLevelStart(n); });
}
void AnalyticsService::TrackLevelChunkStart(std::string_view chunkName, int stage) {
    std::string name(chunkName);
    // Capturing the name by reference works because ForEach runs the lambda before it returns.
    ForEach([&name, stage](IAnalyticsService& s) { s.TrackLevelChunkStart(name, stage); });
}
void AnalyticsService::TrackLevelChunkComplete(int stage) {
    ForEach([stage](IAnalyticsService& s) { s.TrackLevelChunkComplete(stage); });
}
void AnalyticsService::TrackLevelChunkFail(int stage) {
    ForEach([stage](IAnalyticsService& s) { s.TrackLevelChunkFail(stage); });
}
void AnalyticsService::TrackLevelComplete(int n) {
    ForEach([n](IAnalyticsService& s) { s.TrackLevelComplete(n); });
}
void AnalyticsService::TrackLevelFail(int n) {
    ForEach([n](IAnalyticsService& s) { s.TrackLevelFail(n); });
}
void AnalyticsService::TrackLevelRestart(int n) {
    ForEach([n](IAnalyticsService& s) { s.TrackLevelRestart(n); });
}
void AnalyticsService::TrackLevelSkip(int n) {
    ForEach([n](IAnalyticsService& s) { s.TrackLevelSkip(n); });
}

}  // namespace game
