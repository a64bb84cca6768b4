/*
 * Answers questions about the running attempt through the game manager and game data, giving null
 * or false when either is absent.
 */
#include "game/mechanics/MechanicsUtils.h"

#include "engine/core/Entity.h"
#include "game/core/Chunk.h"
#include "game/core/ChunkInfo.h"
#include "game/core/GameManager.h"
#include "game/core/SessionData.h"
#include "game/data/GameData.h"

namespace game {

SessionData* MechanicsUtils::FindSessionData() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->FindSessionData() : nullptr;
}

bool MechanicsUtils::IsInsideCurrentChunk(const eng::Entity& object, const SessionData& session) {
    // Checked before asking for the chunk info, which belongs to the current level.
    if (!session.GetCurrentLevel()) return false;
    Chunk* chunk = session.GetCurrentChunkInfo().GetChunk();
    return chunk && object.IsDescendantOf(chunk->GetBehaviour().GetEntity());
}

// HasInst comes first so that Inst is not called without an instance.
bool MechanicsUtils::IsSound() { return GameData::HasInst() && GameData::Inst().GetSettings().IsSoundOn(); }

}  // namespace game
