#pragma once

namespace game {

class BallData;

// An in-level shop offer; the offer rules fill only the rewarded ball.
struct InLevelShopPanelData {
    BallData* CoinsBall = nullptr;
    int CoinsBallCost = 0;
    BallData* RewardedBall = nullptr;
};

}  // namespace game
