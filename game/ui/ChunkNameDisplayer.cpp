/*
 * Writes the current chunk's entity name into a label on Init and again on each chunk index
 * change.
 */
#include "game/ui/ChunkNameDisplayer.h"

#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "game/level/Chunk.h"
#include "game/level/ChunkInfo.h"
#include "game/session/SessionData.h"

namespace game {

void ChunkNameDisplayer::Init(SessionData& sessionData) {
    _sessionData = &sessionData;
    _chunkIndexChanged = sessionData.OnChunkIndexChanged.Subscribe([this] { Refresh(); });
    // The event reports only later changes, so the first name is written here.
    Refresh();
}

void ChunkNameDisplayer::Refresh() {
    auto* label = levelName.Get();
    if (!label || !_sessionData) return;
    Chunk* chunk = _sessionData->GetCurrentChunkInfo().GetChunk();
    // No chunk clears the label.
    label->SetText(chunk ? chunk->GetBehaviour().GetEntity().Name() : std::string());
}

}  // namespace game
