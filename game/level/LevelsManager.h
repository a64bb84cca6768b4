#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/BorderChunkInput.h"
#include "game/level/BorderChunkOutput.h"
#include "game/data/LevelsConfig.h"

namespace game {

class BorderChunk;
class ChunkConnector;
class ChunkedLevel;
class FinishTrigger;
class FinishesConfig;
class LassoChunk;

// Builds the level of a level index from the chunk templates its list entry names.
class LevelsManager : public eng::Component {
public:
    static constexpr std::string_view LevelsBasePath = "Levels/Chunked/";
    static constexpr std::string_view LassoChunksBasePath = "Levels/Chunked/Lasso/";
    static constexpr std::string_view BorderChunksBasePath = "Levels/Chunked/Border/";

    eng::Ref<ChunkedLevel> chunkedLevelBase;
    eng::Ref<LassoChunk> fallbackLassoChunk;
    eng::Ref<BorderChunk> fallbackBorderChunk;
    eng::Ref<FinishesConfig> finishes;
    eng::Ref<ChunkConnector> connectorLassoLeft;
    eng::Ref<ChunkConnector> connectorLassoCenter;
    eng::Ref<ChunkConnector> connectorLassoRight;
    eng::Ref<ChunkConnector> connectorBorderLeftLeft;
    eng::Ref<ChunkConnector> connectorBorderLeftCenter;
    eng::Ref<ChunkConnector> connectorBorderLeftRight;
    eng::Ref<ChunkConnector> connectorBorderCenterLeft;
    eng::Ref<ChunkConnector> connectorBorderCenterCenter;
    eng::Ref<ChunkConnector> connectorBorderCenterRight;
    eng::Ref<ChunkConnector> connectorBorderRightLeft;
    eng::Ref<ChunkConnector> connectorBorderRightCenter;
    eng::Ref<ChunkConnector> connectorBorderRightRight;

    template <class B>
    static void Describe(B& b) {
        b.Field("chunkedLevelBase", &LevelsManager::chunkedLevelBase)
            .Field("fallbackLassoChunk", &LevelsManager::fallbackLassoChunk)
            .Field("fallbackBorderChunk", &LevelsManager::fallbackBorderChunk)
            .Field("finishes", &LevelsManager::finishes)
            .Field("connectorLassoLeft", &LevelsManager::connectorLassoLeft)
            .Field("connectorLassoCenter", &LevelsManager::connectorLassoCenter)
            .Field("connectorLassoRight", &LevelsManager::connectorLassoRight)
            .Field("connectorBorderLeftLeft", &LevelsManager::connectorBorderLeftLeft)
            .Field("connectorBorderLeftCenter", &LevelsManager::connectorBorderLeftCenter)
            .Field("connectorBorderLeftRight", &LevelsManager::connectorBorderLeftRight)
            .Field("connectorBorderCenterLeft", &LevelsManager::connectorBorderCenterLeft)
            .Field("connectorBorderCenterCenter", &LevelsManager::connectorBorderCenterCenter)
            .Field("connectorBorderCenterRight", &LevelsManager::connectorBorderCenterRight)
            .Field("connectorBorderRightLeft", &LevelsManager::connectorBorderRightLeft)
            .Field("connectorBorderRightCenter", &LevelsManager::connectorBorderRightCenter)
            .Field("connectorBorderRightRight", &LevelsManager::connectorBorderRightRight);
    }

    // The level of a level index, from the player data's level list.
    ChunkedLevel& InstantiateLevel(int levelIndex);
    ChunkedLevel& InstantiateLevel(int levelIndex, const std::vector<LevelConfig>& levels);
    ChunkedLevel& InstantiateLevel(const LevelConfig& config);

    // Index into a list of `levelsCount` levels: the index itself while it is in the list; past the end a
    // level drawn from [m, n) with m = clamp(n - 5, 0, 10), the same one for the same index.
    static int ResolveLevelConfigIndex(int levelIndex, int levelsCount);

    // Throw std::out_of_range for a value outside its enumeration, std::invalid_argument for Custom.
    const ChunkConnector& ResolveLassoChunkConnector(BorderChunkInput input) const;
    const ChunkConnector& ResolveBorderChunkConnector(BorderChunkOutput output, BorderChunkInput input) const;
    const FinishTrigger* GetLassoFinishTrigger() const;

    // Resource loading; none (with an error logged) when the name is missing or unusable.
    static const LassoChunk* LoadLassoChunk(const std::string& name);
    static const BorderChunk* LoadBorderChunk(const std::string& name);

private:
    const LassoChunk& LassoChunkOrFallback(const std::string& name) const;
    const BorderChunk& BorderChunkOrFallback(const std::string& name, bool last) const;
};

}  // namespace game
