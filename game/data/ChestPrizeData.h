/*
 * Holds one chest's content as a value, built through a factory either as a plain coin amount or
 * as a copy of the visit's best prize. A default-constructed one is a plain prize of 0 coins.
 */
#pragma once
#include "game/data/ChestBestPrizeData.h"

namespace game {

// What one chest holds.
class ChestPrizeData {
public:
    ChestPrizeData() = default;

    static ChestPrizeData CreateDefaultPrize(int starsAmount) {
        return ChestPrizeData(ChestPrizeType::Soft, starsAmount, 0, false);
    }
    static ChestPrizeData CreateBestPrize(const ChestBestPrizeData& best) {
        return ChestPrizeData(best.prizeType, best.starsAmount, best.ballId, true);
    }

    ChestPrizeType PrizeType() const { return _prizeType; }
    int StarsAmount() const { return _starsAmount; }
    int BallId() const { return _ballId; }
    bool IsBestPrize() const { return _isBestPrize; }

    // The best-prize flag counts too: 5 plain coins differ from a best prize of 5 coins.
    bool operator==(const ChestPrizeData&) const = default;

private:
    ChestPrizeData(ChestPrizeType type, int stars, int ballId, bool best)
        : _prizeType(type), _starsAmount(stars), _ballId(ballId), _isBestPrize(best) {}

    ChestPrizeType _prizeType = ChestPrizeType::Soft;
    int _starsAmount = 0;
    int _ballId = 0;
    bool _isBestPrize = false;
};

}  // namespace game
