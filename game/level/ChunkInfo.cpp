/*
 * Builds the records that tie a chunk to its neighbouring connectors or finish, and resolves the
 * stored component back to its concrete type on request.
 */
#include "game/level/ChunkInfo.h"

#include "game/level/BorderChunk.h"
#include "game/level/ChunkConnector.h"
#include "game/level/LassoChunk.h"
#include "game/finish/FinishTrigger.h"

namespace game {

ChunkInfo ChunkInfo::Lasso(LassoChunk& chunk) { return Lasso(chunk, nullptr); }

ChunkInfo ChunkInfo::Lasso(LassoChunk& chunk, FinishTrigger* finishTrigger) {
    ChunkInfo info;
    info._type = ChunkType::Lasso;
    info._chunk.Reset(&chunk);
    info._finishTrigger.Reset(finishTrigger);
    return info;
}

// Form for the last border chunk: it has a finish and no outgoing connector. A bare nullptr as
// third argument would be ambiguous with the overload below, so pass a typed pointer.
ChunkInfo ChunkInfo::Border(BorderChunk& chunk, ChunkConnector* connectorIn, FinishTrigger* finishTrigger) {
    ChunkInfo info;
    info._type = ChunkType::Border;
    info._chunk.Reset(&chunk);
    info._connectorIn.Reset(connectorIn);
    info._finishTrigger.Reset(finishTrigger);
    return info;
}

ChunkInfo ChunkInfo::Border(BorderChunk& chunk, ChunkConnector* connectorIn, ChunkConnector* connectorOut) {
    ChunkInfo info;
    info._type = ChunkType::Border;
    info._chunk.Reset(&chunk);
    info._connectorIn.Reset(connectorIn);
    info._connectorOut.Reset(connectorOut);
    return info;
}

// The chunk is held as a component, so this casts across to the Chunk interface; a null reference
// stays null.
Chunk* ChunkInfo::GetChunk() const { return dynamic_cast<Chunk*>(_chunk.Get()); }

// Also null when the record holds a border chunk, so callers can test the result instead of the
// type.
LassoChunk* ChunkInfo::GetLassoChunk() const { return dynamic_cast<LassoChunk*>(_chunk.Get()); }

BorderChunk* ChunkInfo::GetBorderChunk() const { return dynamic_cast<BorderChunk*>(_chunk.Get()); }

void ChunkInfo::RemoveBallLatch() const {
    if (ChunkConnector* connector = _connectorIn.Get()) connector->RemoveBallLatch();
}

}  // namespace game
