/*
 * Checks, on a GameData singleton built over an in-memory store and a recording SDK, which levels
 * offer a key and which prizes fill a chest room visit. The fixture hands GameData a small ball
 * catalogue; the tests then edit the remote config or the player data and ask ChestRoomUtil again,
 * without recreating the singleton. Whatever ChestRoomUtil answers therefore has to follow the
 * current config, the owned balls, the held keys and the pointer to the next best prize.
 */
#include <gtest/gtest.h>

#include <deque>

#include <vector>

#include "engine/core/Log.h"
#include "engine/geometry/Rng.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/balls/SmallBallStyleColored.h"
#include "game/data/ChestRoomUtil.h"
#include "game/data/GameData.h"
#include "sdk/RecordingSdk.h"

namespace {

using game::ChestPrizeType;
using game::ChestRoomUtil;
using game::GameData;
using game::SmallBallStyle;
using game::SmallBallStyleColored;

// A fresh player with the chest room switched on and a catalogue holding the remote prize balls.
class ChestRoom : public ::testing::Test {
protected:
    ChestRoom() {
        // Ids 0 and 1 start unlocked, 60, 64, 65 and 78 are locked rare balls, and 80 is the one
        // locked common ball, there to show that the fallback draw passes it over.
        for (int id : {0, 1, 60, 64, 65, 78, 80}) {
            SmallBallStyleColored& style = styles.emplace_back();
            style.id = id;
            style.unlockType = id < 2 ? SmallBallStyle::UnlockType::UnlockedByDefault : SmallBallStyle::UnlockType::Coins;
            style.tier = id >= 60 && id != 80 ? SmallBallStyle::Tier::Rare : SmallBallStyle::Tier::Common;
        }
        sdk.EditGameConfig().chestRoomEnabled = 1;
        std::vector<const SmallBallStyle*> list;
        for (const auto& s : styles) list.push_back(&s);
        GameData::Configure(store, sdk, list);
        GameData::ForceCreateInstance();
    }
    // The destructor body runs before the members go, so the singleton ends while the store, SDK
    // and styles it was configured with still exist.
    ~ChestRoom() override { GameData::DestroyInstance(); }
    GameData& Data() { return GameData::Inst(); }
    void CollectKey(int levelIndex) {
        Data().GetChestRoomData().ChangeKeysAmount(1);
        Data().GetChestRoomData().SetLastKeyCollectLevelIndex(levelIndex);
    }

    // GameData is configured with pointers to these elements; a deque keeps them in place while
    // emplace_back grows it, which a vector would not.
    std::deque<SmallBallStyleColored> styles;
    eng::MemoryPrefsStore store;
    sdk::RecordingSdk sdk;
};

TEST_F(ChestRoom, KeysGoToTheForcedLevelsThenEverySecondLevel) {
    const struct {
        int levelIndex;
        bool key;
    } fresh[] = {{0, false}, {1, false}, {2, true}, {6, true}, {7, false}, {8, true}};
    // With no key collected yet, 6 gives a key, 7 is too close to it, and 8 is two levels on and
    // gives one again.
    for (const auto& c : fresh) EXPECT_EQ(ChestRoomUtil::ShouldAddKeyToLevel(c.levelIndex), c.key) << c.levelIndex;

    CollectKey(8);
    // Back to zero keys, so that the last key level alone decides: after 8, level 9 is refused and
    // 10 accepted.
    Data().GetChestRoomData().SetKeysAmount(0);
    EXPECT_FALSE(ChestRoomUtil::ShouldAddKeyToLevel(8));
    EXPECT_FALSE(ChestRoomUtil::ShouldAddKeyToLevel(9));
    EXPECT_TRUE(ChestRoomUtil::ShouldAddKeyToLevel(10));

    // Three held keys block another one, even on level 20, far beyond the last key level.
    Data().GetChestRoomData().SetKeysAmount(3);
    EXPECT_FALSE(ChestRoomUtil::ShouldAddKeyToLevel(20));
    Data().GetChestRoomData().SetKeysAmount(0);
    sdk.EditGameConfig().chestRoomEnabled = 0;
    EXPECT_FALSE(ChestRoomUtil::ShouldAddKeyToLevel(2));
}

TEST_F(ChestRoom, AnOwnedPrizeBallIsSkippedAndEachVisitUsesOneEntry) {
    // Owning ball 65 makes the first entry unusable, so building the visit moves the pointer from
    // 0 to 1, the entry for ball 78.
    Data().GetBallsData().SetBallUnlocked(65);
    const game::ChestRoomPanelData visit = ChestRoomUtil::ConstructChestRoomData();
    EXPECT_EQ(ChestRoomUtil::BestPrizeIndex(), 1);
    EXPECT_EQ(visit.GetBestPrizeOrder(), 8);
    EXPECT_EQ(visit.GetBestPrize().PrizeType(), ChestPrizeType::BallStyle);
    EXPECT_EQ(visit.GetBestPrize().BallId(), 78);
    // The order counts chests from 1 and the prize index from 0, so order 8 is prize 7.
    EXPECT_TRUE(visit.GetChestRoomPrize(7).IsBestPrize());
    int coins = 0;
    for (int i = 0; i < 9; ++i) {
        if (i == 7) continue;
        EXPECT_FALSE(visit.GetChestRoomPrize(i).IsBestPrize());
        EXPECT_EQ(visit.GetChestRoomPrize(i).PrizeType(), ChestPrizeType::Soft);
        coins += visit.GetChestRoomPrize(i).StarsAmount();
    }
    // Eight of the nine shuffled amounts 2,2,3,2,2,3,3,4,5 (26 in all).
    EXPECT_GE(coins, 26 - 5);
    // The best prize takes one of the nine places, so one amount drops out: losing the 5 leaves
    // 21, losing a 2 leaves 24.
    EXPECT_LE(coins, 26 - 2);
    // Building the visit left the pointer on entry 1; this call is what uses the entry up.
    ChestRoomUtil::SetNextBestPrizePointer();
    EXPECT_EQ(ChestRoomUtil::BestPrizeIndex(), 2);
}

TEST_F(ChestRoom, UsedUpListFallsToRareBallsThenToCoinsByLevel) {
    ChestRoomUtil::SetBestPrizeIndex(4);
    // The fallback draw is random, so it is repeated to give a wrong ball or a too early order a
    // chance to show.
    for (int i = 0; i < 20; ++i) {
        const game::ChestRoomPanelData visit = ChestRoomUtil::ConstructChestRoomData();
        EXPECT_EQ(visit.GetBestPrize().PrizeType(), ChestPrizeType::BallStyle);
        EXPECT_NE(visit.GetBestPrize().BallId(), 80);  // common balls are not best prizes
        EXPECT_GE(visit.GetBestPrizeOrder(), 4);
    }
    for (int id : {60, 64, 65, 78}) Data().GetBallsData().SetBallUnlocked(id);
    Data().SetCurrentLevelIndex(40);
    const game::ChestRoomPanelData visit = ChestRoomUtil::ConstructChestRoomData();
    EXPECT_EQ(visit.GetBestPrize().PrizeType(), ChestPrizeType::Soft);
    EXPECT_EQ(visit.GetBestPrize().StarsAmount(), 43);
    EXPECT_GE(visit.GetBestPrizeOrder(), 3);
    EXPECT_LE(visit.GetBestPrizeOrder(), 7);
    EXPECT_EQ(visit.GetChestRoomPrize(visit.GetBestPrizeOrder() - 1), visit.GetBestPrize());
}

TEST_F(ChestRoom, MalformedEntriesAreLoggedAndPassed) {
    sdk.EditGameConfig().chestRoomBestPrizes = "b4,6xb,12s5,78b0,40s2";
    eng::LogCapture log;
    const game::ChestRoomPanelData visit = ChestRoomUtil::ConstructChestRoomData();
    EXPECT_TRUE(log.HasError("chestRoomBestPrizes: cannot read the entry \"b4\"; it is skipped"));
    EXPECT_TRUE(log.HasError("chestRoomBestPrizes: cannot read the entry \"6xb\"; it is skipped"));
    // "12s5": 12 coins in the fifth chest opened.
    EXPECT_EQ(visit.GetBestPrize().PrizeType(), ChestPrizeType::Soft);
    EXPECT_EQ(visit.GetBestPrize().StarsAmount(), 12);
    EXPECT_EQ(visit.GetBestPrizeOrder(), 5);
    // The two unreadable entries moved the pointer from 0 to 2, where the first usable one stands.
    EXPECT_EQ(ChestRoomUtil::BestPrizeIndex(), 2);

    sdk.EditGameConfig().chestsKeyForcedLevels = "3,x";
    // An unreadable list forces nothing: only the every-second-level rule is left.
    EXPECT_FALSE(ChestRoomUtil::ShouldAddKeyToLevel(0));
    // The last key level starts at -1, so level 1 is two levels on and level 0 just one.
    EXPECT_TRUE(ChestRoomUtil::ShouldAddKeyToLevel(1));
    EXPECT_TRUE(log.HasError("chestsKeyForcedLevels: \"3,x\" is not a list of level numbers; no level is forced"));
}

}  // namespace
