#pragma once

namespace game {

class GameManager;

// What happens after a won level: stores the stars (paying the improvement in coins), advances the level
// index, reports the win and opens the win screen, whose next button loads the next level. The chest
// room and the in-level shop are added with the screens. Without a win screen the next level loads at
// once.
class WinNavigationController {
public:
    static void OnLevelCompleted(GameManager& gameManager, int stars);
};

}  // namespace game
