#pragma once

namespace game {

class ChunkedLevel;

// After assembly: hides every key spot of the level and, when the level is due to carry a chest key,
// shows one of them, the same one for the same level index on every attempt.
class ChestKeyLevelPostProcessor {
public:
    static constexpr int SeedPerLevelIndex = 5;

    static void Process(ChunkedLevel& level, int levelIndex);
};

}  // namespace game
