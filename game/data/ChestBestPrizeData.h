#pragma once

namespace game {

enum class ChestPrizeType { Soft = 0, BallStyle = 1 };

// The best prize of one chest room visit: coins or a ball style, found in the order-th chest opened (1 to 9).
struct ChestBestPrizeData {
    ChestPrizeType prizeType = ChestPrizeType::Soft;
    int starsAmount = 0;
    int ballId = 0;
    int order = 1;

    static ChestBestPrizeData CreatePrizeStars(int order, int starsAmount) {
        return {ChestPrizeType::Soft, starsAmount, 0, order};
    }
    static ChestBestPrizeData CreatePrizeBallStyle(int order, int ballId) {
        return {ChestPrizeType::BallStyle, 0, ballId, order};
    }
};

}  // namespace game
