#pragma once
#include <string_view>

namespace game {

// Level reports; level numbers and stage numbers are one-based.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void TrackLevelStart(int levelNumber) = 0;
    virtual void TrackLevelChunkStart(std::string_view chunkName, int stageNumber) = 0;
    virtual void TrackLevelChunkComplete(int stageNumber) = 0;
    virtual void TrackLevelChunkFail(int stageNumber) = 0;
    virtual void TrackLevelComplete(int levelNumber) = 0;
    virtual void TrackLevelFail(int levelNumber) = 0;
    virtual void TrackLevelRestart(int levelNumber) = 0;
    virtual void TrackLevelSkip(int levelNumber) = 0;
};

// A sink that ignores every report; sinks override what they consume.
class AnalyticsServiceAdapter : public IAnalyticsService {
public:
    void TrackLevelStart(int) override {}
    void TrackLevelChunkStart(std::string_view, int) override {}
    void TrackLevelChunkComplete(int) override {}
    void TrackLevelChunkFail(int) override {}
    void TrackLevelComplete(int) override {}
    void TrackLevelFail(int) override {}
    void TrackLevelRestart(int) override {}
    void TrackLevelSkip(int) override {}
};

// What callers get before the service is initialised.
class NoopAnalyticsService final : public AnalyticsServiceAdapter {};

}  // namespace game
