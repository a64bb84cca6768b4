#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/ChunkInfo.h"

namespace game {

class BigBall;
class BorderChunk;
class FinishTrigger;
class LassoChunk;
class LevelsManager;

// Root of an assembled level: the chunks stacked top to bottom, in play order (lasso first).
class ChunkedLevel : public eng::Component {
public:
    static constexpr float FirstPartCameraY = 17.0f;
    static constexpr float OffsetBetweenLassoAndBorderChunksY = -43.0f;
    static constexpr float OffsetBetweenBorderChunksY = -50.0f;
    static constexpr float BallsOffsetFromBorderChunk = 42.0f;
    static constexpr float ChunkFinishCameraOffsetY = -1.0f;
    static constexpr float BorderPartOffsetY = -4.7f;
    static constexpr float BorderConnectorOffsetY = -5.0f;
    static constexpr float ConnectorOffsetY = 27.2f;
    // Reference height of the first border stage.
    static constexpr float BorderOnlyFirstStageY = FirstPartCameraY - 5.0f;
    static constexpr float LassoLevelFirstStageY = FirstPartCameraY + OffsetBetweenLassoAndBorderChunksY - 5.0f;

    template <class B>
    static void Describe(B&) {}

    // Throws std::out_of_range for an index outside the chunk list.
    const ChunkInfo& GetChunkInfo(int index) const;
    const std::vector<ChunkInfo>& GetChunksInfo() const { return _chunks; }
    const ChunkInfo& GetLastChunkInfo() const;
    int GetChunksAmount() const { return static_cast<int>(_chunks.size()); }
    // Replaces the chunk records (tests of the session).
    void SetChunksInfo(std::vector<ChunkInfo> chunks) { _chunks = std::move(chunks); }

    LassoChunk* GetLassoChunk() const { return _lassoChunk.Get(); }
    bool HasLassoChunk() const { return _lassoChunk.Get() != nullptr; }
    bool IsSoloLassoChunkedLevel() const { return HasLassoChunk() && GetChunksAmount() == 1; }
    FinishTrigger* GetFinishTrigger() const;
    void RegisterBigBall(BigBall& ball);

    // Builds the level under this root from chunk templates; connectors and finishes come from the manager.
    void Construct(LevelsManager& manager, const LassoChunk& lassoTemplate);
    void Construct(LevelsManager& manager, std::span<const BorderChunk* const> borderTemplates);
    void Construct(LevelsManager& manager, const LassoChunk& lassoTemplate,
                   std::span<const BorderChunk* const> borderTemplates);
    // Single border chunk forms (chunk previews); same layout as the list forms.
    void Construct(LevelsManager& manager, const BorderChunk& borderTemplate);
    void Construct(LevelsManager& manager, const LassoChunk& lassoTemplate, const BorderChunk& borderTemplate);

private:
    LassoChunk& PlaceLassoChunk(const LassoChunk& lassoTemplate);
    void ConstructInternal(LevelsManager& manager, std::span<const BorderChunk* const> borderTemplates, float firstY);

    eng::Ref<LassoChunk> _lassoChunk;
    std::vector<ChunkInfo> _chunks;
};

}  // namespace game
