#pragma once

namespace game {

// Which kind of chunk the attempt is playing. Stored and compared as integers.
enum class GameState : int {
    LassoPhase = 0,
    BorderPhase = 1,
};

}  // namespace game
