/*
 * Holds one shared event per outcome, created on first use and kept until the program exits.
 */
#include "game/session/LevelOutcome.h"

namespace game {

eng::Event<int, int>& LevelOutcome::OnWon() {
    static eng::Event<int, int> event;
    return event;
}

eng::Event<int, int>& LevelOutcome::OnFailed() {
    static eng::Event<int, int> event;
    return event;
}

}  // namespace game
