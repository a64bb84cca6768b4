/*
 * Tests an object against the chunk being played by walking the entity hierarchy, not by comparing
 * positions.
 */
#include "game/mechanics/CurrentChunk.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/level/Chunk.h"
#include "game/level/ChunkInfo.h"
#include "game/level/ChunkedLevel.h"
#include "game/session/SessionData.h"

namespace game {

bool CurrentChunk::Contains(const SessionData& session, const eng::Entity& object) {
    if (!session.GetCurrentLevel()) return false;
    const int index = session.GetCurrentChunkIndex();
    // The index can lie outside the level's chunks, so it is checked before the chunk info is
    // fetched with it.
    if (index < 0 || index >= session.GetCurrentLevel()->GetChunksAmount()) return false;
    Chunk* chunk = session.GetCurrentChunkInfo().GetChunk();
    return chunk && object.IsDescendantOf(chunk->GetBehaviour().GetEntity());
}

bool CurrentChunk::IsBorderStateHere(const SessionData& session, const eng::Entity& object, BorderPhaseState state) {
    // The state is compared first, which spares the hierarchy walk in other states.
    return session.IsBorderPhaseState(state) && Contains(session, object);
}

}  // namespace game
