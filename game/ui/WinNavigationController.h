#pragma once

namespace game {

class GameManager;

// What happens after a won level, before any screen: the stars are stored (the improvement is paid in
// coins), the level index advances, the win is reported and felt. Then at most one of the chest room
// or the in-level shop opens, followed by the win screen, or the win screen opens at once. A win that
// completes the cup being filled always goes straight to the win screen.
class WinNavigationController {
public:
    static void OnLevelCompleted(GameManager& gameManager, int stars);
};

}  // namespace game
