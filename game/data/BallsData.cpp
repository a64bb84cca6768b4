#include "game/data/BallsData.h"

#include <algorithm>

namespace game {

BallsData::BallsData(eng::PrefsStore& store, std::span<const int> styleIds)
    : _unlockedBallsInfo(store, KeyBallsUnlockInfo, ArraySize(styleIds), false),
      _selectedBallsInfo(store, KeySelectedBalls, ArraySize(styleIds), false),
      _ballsBoughtForCoinsAmount(store, KeyBallsBoughtForCoins, 0) {}

int BallsData::ArraySize(std::span<const int> styleIds) {
    if (styleIds.empty()) return 0;
    return std::max(0, *std::max_element(styleIds.begin(), styleIds.end()) + 1);
}

}  // namespace game
