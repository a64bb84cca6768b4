#pragma once
#include "engine/core/Event.h"

namespace game {

// Announces how an attempt ended, for whoever runs the game (the command line's --exit-on-result).
class LevelOutcome {
public:
    // Level number as shown (1-based) and the stars earned.
    static eng::Event<int, int>& OnWon();
    // Level number and the stage number that was lost.
    static eng::Event<int, int>& OnFailed();
};

}  // namespace game
