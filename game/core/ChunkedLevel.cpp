/*
 * Gives range-checked access to a level's chunk records.
 */
#include "game/core/ChunkedLevel.h"

#include <stdexcept>
#include <string>

namespace game {

const ChunkInfo& ChunkedLevel::GetChunkInfo(int index) const {
    if (index < 0 || index >= GetChunksAmount())
        throw std::out_of_range("Chunk index " + std::to_string(index) + " is out of range of " +
                                std::to_string(GetChunksAmount()) + " chunks");
    return _chunks[static_cast<std::size_t>(index)];
}

// An empty level yields index -1, so the check throws instead of reading before the vector.
const ChunkInfo& ChunkedLevel::GetLastChunkInfo() const { return GetChunkInfo(GetChunksAmount() - 1); }

}  // namespace game
