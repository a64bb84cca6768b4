#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/core/ChunkInfo.h"

namespace game {

// Root component of an assembled level: its chunks in play order (lasso first).
// Placeholder until level assembly lands: it only keeps the chunk records.
class ChunkedLevel : public eng::Component {
public:
    // Throws std::out_of_range for an index outside the chunk list.
    const ChunkInfo& GetChunkInfo(int index) const;
    const std::vector<ChunkInfo>& GetChunksInfo() const { return _chunks; }
    const ChunkInfo& GetLastChunkInfo() const;
    int GetChunksAmount() const { return static_cast<int>(_chunks.size()); }

    // Replaces the chunk records (assembly, tests).
    void SetChunksInfo(std::vector<ChunkInfo> chunks) { _chunks = std::move(chunks); }

private:
    std::vector<ChunkInfo> _chunks;
};

}  // namespace game
