#include "game/balls/GameUtils.h"

#include "engine/core/Entity.h"
#include "game/balls/LayersUtil.h"
#include "game/mechanics/Bomb.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "game/data/GameData.h"


namespace game {

bool GameUtils::IsBomb(const eng::Entity& object, Bomb*& bomb) {
    bomb = LayersUtil::IsBomb(object) ? object.GetComponentInParent<Bomb>() : nullptr;
    return bomb != nullptr;
}
namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

int GameUtils::TrySetStarsForLevel(int levelIndex, int stars) {
    GameData& data = GameData::Inst();
    LevelStarsData& levelStars = data.GetLevelStarsData();
    const bool has = levelStars.HasLevelStars(levelIndex);
    const int best = has ? levelStars.GetLevelStars(levelIndex) : 0;
    if (has && best >= stars) return 0;
    const int improvement = stars - best;
    levelStars.SetLevelStars(levelIndex, stars);
    data.ChangeStarCoins(improvement, "");
    return improvement;
}

std::vector<std::string> GameUtils::SplitString(std::string_view value, char separator) {
    std::vector<std::string> pieces;
    if (value.empty()) return pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t end = value.find(separator, start);
        pieces.emplace_back(Trim(value.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

std::vector<int> GameUtils::SplitIntString(std::string_view value, char separator) {
    std::vector<int> numbers;
    for (const std::string& piece : SplitString(value, separator)) {
        int n = 0;
        const char* first = piece.data();
        const char* last = first + piece.size();
        if (!piece.empty() && *first == '+') ++first;
        auto [ptr, ec] = std::from_chars(first, last, n);
        if (piece.empty() || ec != std::errc() || ptr != last)
            throw std::invalid_argument("Not a decimal integer: \"" + piece + "\"");
        numbers.push_back(n);
    }
    return numbers;
}

}  // namespace game
