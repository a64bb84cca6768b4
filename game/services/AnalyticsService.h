#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/services/IAnalyticsService.h"

namespace game {

// The process-wide analytics entry point: forwards every report to each sink in turn. A sink that
// throws is logged and skipped.
class AnalyticsService final : public IAnalyticsService {
public:
    // Once, by the loader. A second call logs an error and changes nothing.
    static void Initialize();
    // Tests: replace the sinks (Initialize is then not needed).
    static void InitializeWith(std::vector<std::unique_ptr<IAnalyticsService>> services);
    static void Shutdown();
    // The service, or (with an error logged) a sink that ignores everything.
    static IAnalyticsService& Instance();

    void TrackLevelStart(int levelNumber) override;
    void TrackLevelChunkStart(std::string_view chunkName, int stageNumber) override;
    void TrackLevelChunkComplete(int stageNumber) override;
    void TrackLevelChunkFail(int stageNumber) override;
    void TrackLevelComplete(int levelNumber) override;
    void TrackLevelFail(int levelNumber) override;
    void TrackLevelRestart(int levelNumber) override;
    void TrackLevelSkip(int levelNumber) override;

private:
    explicit AnalyticsService(std::vector<std::unique_ptr<IAnalyticsService>> services)
        : _services(std::move(services)) {}
    void ForEach(const std::function<void(IAnalyticsService&)>& report);

    static std::unique_ptr<AnalyticsService> _instance;
    std::vector<std::unique_ptr<IAnalyticsService>> _services;
};

}  // namespace game
