/*
 * Leaves at most one of a level's key spots visible, picked by a generator seeded from the level
 * index alone.
 */
#include "game/level/ChestKeyLevelPostProcessor.h"

#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/geometry/Rng.h"
#include "game/data/ChestRoomUtil.h"
#include "game/level/ChunkedLevel.h"
#include "game/level/LevelChestKey.h"

namespace game {

void ChestKeyLevelPostProcessor::Process(ChunkedLevel& level, int levelIndex) {
    const std::vector<LevelChestKey*> keys = level.GetEntity().GetComponentsInChildren<LevelChestKey>();
    if (keys.empty()) return;
    // Hidden before the check, so a level that is due no key shows none.
    for (LevelChestKey* key : keys) key->GetEntity().SetActive(false);
    if (!ChestRoomUtil::ShouldAddKeyToLevel(levelIndex)) return;
    // Level 7 always seeds with 35. Widening before the multiplication keeps a large index from
    // overflowing int.
    eng::Rng random(static_cast<std::uint64_t>(static_cast<std::int64_t>(levelIndex) * SeedPerLevelIndex));
    const int pick = random.Range(0, static_cast<int>(keys.size()));
    keys[static_cast<std::size_t>(pick)]->GetEntity().SetActive(true);
}

}  // namespace game
