#pragma once
#include <array>

#include "game/data/ChestPrizeData.h"

namespace game {

// The prizes of one chest room visit by opening order: the n-th chest opened holds prize n, whichever
// chest the player taps.
class ChestRoomPanelData {
public:
    static constexpr int ChestsAmount = 9;

    ChestRoomPanelData(std::array<ChestPrizeData, ChestsAmount> prizes, ChestPrizeData bestPrize, int bestPrizeOrder)
        : _chestPrizes(prizes), _bestPrize(bestPrize), _bestPrizeOrder(bestPrizeOrder) {}

    // `chestNumber`: how many chests were opened before, 0 to 8.
    const ChestPrizeData& GetChestRoomPrize(int chestNumber) const {
        return _chestPrizes.at(static_cast<std::size_t>(chestNumber));
    }
    const ChestPrizeData& GetBestPrize() const { return _bestPrize; }
    int GetBestPrizeOrder() const { return _bestPrizeOrder; }

private:
    std::array<ChestPrizeData, ChestsAmount> _chestPrizes;
    ChestPrizeData _bestPrize;
    int _bestPrizeOrder;
};

}  // namespace game
