#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Entity;
}

namespace game {

class BallData;
class Bomb;
struct InLevelShopPanelData;

// Game rules shared by several subsystems.
class GameUtils {
public:
    // On the "Bomb" layer and carrying a bomb, which is returned.
    static bool IsBomb(const eng::Entity& object, Bomb*& bomb);
    // The heads-up shop button is offered once the player owns a style sold for coins.
    static bool HasReasonToShowShopButtonOnHud();
    // Locked styles sold for coins, in collection order.
    static std::vector<BallData*> EvalAvailableForBuyInShopBalls();
    static bool HasBallToUnlockInShop() { return !EvalAvailableForBuyInShopBalls().empty(); }
    // A uniform index into the balls for sale; throws std::out_of_range "No balls left to unlock" when
    // there are none.
    static int PickRandomBallIndexToUnlock(const std::vector<BallData*>& available);
    // Remote base price plus the remote step for every style already bought with coins.
    static int EvalNextRandomBallPrice();
    // Whether the coming win completes the cup being filled.
    static bool WillCupBeUnlocked();

    static constexpr const char* KeyLastInLevelShopShownLevel = "LastInLevelShopShownLevel";
    static constexpr const char* KeyLevelShopShownRareBalls = "LevelShopShownRareBalls";
    // After winning `levelIndex`: whether the in-level shop opens. The first win only starts the timing.
    static bool IsTimeForInLevelShop(int levelIndex);
    // A locked rare ball (common ones once every rare ball is owned) for a rewarded ad; false when
    // there is nothing to offer.
    static bool TryConstructInLevelShopData(InLevelShopPanelData& data);
    // The first id of `forcedOrderConfig` among the candidates not shown before, else a random one of
    // them, else (all shown before) a random candidate. -1 without candidates.
    static int EvalNextBallIdToOpen(const std::vector<BallData*>& ballsToSelectFrom, std::string_view forcedOrderConfig,
                                    const std::vector<int>& excludeShownBallIds);
    static void StoreInLevelShopShown(int level, int rareBallId);
    static std::vector<int> GetLevelShopShownRareBalls();

    // Stores a better star result for the level and pays the improvement in coins; returns it.
    static int TrySetStarsForLevel(int levelIndex, int stars);
};

}  // namespace game
