#pragma once
#include "game/services/IAnalyticsService.h"

namespace game {

// Turns the reports into the publisher SDK's level and chunk tracking.
class HubkitAnalyticsService final : public AnalyticsServiceAdapter {
public:
    void TrackLevelStart(int levelNumber) override;
    void TrackLevelChunkStart(std::string_view chunkName, int stageNumber) override;
    void TrackLevelChunkComplete(int stageNumber) override;
    void TrackLevelChunkFail(int stageNumber) override;
    void TrackLevelComplete(int levelNumber) override;
    void TrackLevelFail(int levelNumber) override;
    // A restart counts as a failure of the level for the SDK.
    void TrackLevelRestart(int levelNumber) override;
};

}  // namespace game
