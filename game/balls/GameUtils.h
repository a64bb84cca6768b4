#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Entity;
}

namespace game {

// Game rules shared by several subsystems.
class Bomb;

class GameUtils {
public:
    // On the "Bomb" layer and carrying a bomb, which is returned.
    static bool IsBomb(const eng::Entity& object, Bomb*& bomb);

    // Stores a better star result for the level and pays the improvement in coins; returns it.
    static int TrySetStarsForLevel(int levelIndex, int stars);

    // Empty text gives an empty list; otherwise the pieces between separators, spaces around them
    // trimmed. SplitIntString throws std::invalid_argument naming a piece that is not a decimal integer.
    static std::vector<int> SplitIntString(std::string_view value, char separator);
    static std::vector<std::string> SplitString(std::string_view value, char separator);
    static std::vector<int> SplitIntStringToList(std::string_view value, char separator) {
        return SplitIntString(value, separator);
    }
};

}  // namespace game
