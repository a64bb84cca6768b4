#include "game/balls/GameUtils.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "game/core/HubkitApp.h"
#include "game/data/GameData.h"
#include "sdk/HubkitGameConfig.h"

namespace game {
namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

bool GameUtils::HasReasonToShowShopButtonOnHud() { return !GameData::Inst().GetBallsData().IsOnlyDefaultBallsUnlocked(); }

std::vector<BallData*> GameUtils::EvalAvailableForBuyInShopBalls() {
    std::vector<BallData*> balls;
    for (BallData* ball : GameData::Inst().GetBallsData().GetBalls())
        if (ball->GetState() == BallState::Locked && ball->UnlockType == SmallBallStyle::UnlockType::Coins)
            balls.push_back(ball);
    return balls;
}

int GameUtils::EvalNextRandomBallPrice() {
    const sdk::HubkitGameConfig& config = HubkitApp::GetGameConfig();
    return config.randomBallPriceBase +
           GameData::Inst().GetBallsData().GetBallsBoughtForCoinsAmount() * config.randomBallPriceAddition;
}

bool GameUtils::WillCupBeUnlocked() {
    CupsData& cups = GameData::Inst().GetCupsData();
    return !cups.HasNoCupToUnlock() && HubkitApp::GetGameConfig().IsCupsFillingMetaEnable() &&
           cups.IsCupUnlockProgressTargetReached(cups.GetCupUnlockProgressPoints() + 1);
}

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
