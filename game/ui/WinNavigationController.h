#pragma once

namespace game {

class GameManager;

// What happens after a won level. This first piece stores the stars (paying the improvement in coins),
// advances the level index and loads the next level; the chest room, the in-level shop and the win
// screen are added with the screens.
class WinNavigationController {
public:
    static void OnLevelCompleted(GameManager& gameManager, int stars);
};

}  // namespace game
