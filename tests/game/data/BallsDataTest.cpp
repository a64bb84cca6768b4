/*
 * Checks which balls a player owns and has selected, and the price, shop and cup rules built on
 * that. Catalogue makes the styles and Pointers passes their addresses to BallsData, so the styles
 * must outlive the data object. BallsData keeps its flags in the preference store, which lets a
 * test plant flags beforehand or build a second object over the same store. The two fixtures put a
 * catalogue behind the global GameData, where the GameUtils rules find their data, and destroy
 * that instance before the members it was given.
 */
#include <gtest/gtest.h>

#include <deque>

#include <stdexcept>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"
#include "game/balls/GameUtils.h"
#include "game/balls/SmallBallStyleColored.h"
#include "game/services/HubkitApp.h"
#include "game/data/BallsData.h"
#include "game/data/GameData.h"
#include "game/data/InLevelShopPanelData.h"
#include "sdk/RecordingSdk.h"

namespace {

using game::BallState;
using game::BallsData;
using game::SmallBallStyle;
using game::SmallBallStyleColored;
using Unlock = SmallBallStyle::UnlockType;

// A catalogue of ids 0..count-1; the given ids are owned from the start.
std::deque<SmallBallStyleColored> Catalogue(int count, std::vector<int> byDefault) {
    // A deque keeps its elements in place when one is added at the back, so pointers and
    // references to earlier styles stay valid.
    std::deque<SmallBallStyleColored> styles(static_cast<std::size_t>(count));
    for (int id = 0; id < count; ++id) {
        SmallBallStyleColored& style = styles[static_cast<std::size_t>(id)];
        style.id = id;
        style.unlockType = std::find(byDefault.begin(), byDefault.end(), id) != byDefault.end() ? Unlock::UnlockedByDefault
                                                                                              : Unlock::Coins;
    }
    return styles;
}

// The pointers borrow from the given deque; passing a temporary would leave them dangling.
std::vector<const SmallBallStyle*> Pointers(const std::deque<SmallBallStyleColored>& styles) {
    std::vector<const SmallBallStyle*> list;
    for (const auto& s : styles) list.push_back(&s);
    return list;
}

std::vector<int> SelectedIds(const BallsData& balls) {
    std::vector<int> ids;
    for (const SmallBallStyle* s : balls.GetSelectedBallStyles()) ids.push_back(s->id);
    return ids;
}

TEST(BallsData, FirstRunOwnsAndSelectsTheDefaultStyles) {
    eng::MemoryPrefsStore store;
    const auto styles = Catalogue(10, {0, 1});
    BallsData balls(store, Pointers(styles));
    for (int id : {0, 1}) {
        EXPECT_EQ(store.GetInt("UnlockedBalls" + std::to_string(id), 0), 1) << id;
        EXPECT_EQ(store.GetInt("SelectedBalls" + std::to_string(id), 0), 1) << id;
        EXPECT_EQ(balls.FindBall(id).GetState(), BallState::Selected);
    }
    EXPECT_EQ(balls.FindBall(2).GetState(), BallState::Locked);
    EXPECT_EQ(SelectedIds(balls), (std::vector<int>{0, 1}));
    EXPECT_TRUE(balls.IsOnlyDefaultBallsUnlocked());
    EXPECT_EQ(balls.GetBalls().size(), 10u);
}

TEST(BallsData, StoredFlagsAreRepairedAndALaterCatalogueExtendsThem) {
    eng::MemoryPrefsStore store;
    store.SetInt("SelectedBalls4", 1);  // selected but never unlocked
    store.SetInt("UnlockedBalls3", 1);
    store.SetInt("SelectedBalls3", 1);
    {
        // Holds ids 0 to 5. The inner block ends this data object before a larger catalogue is put
        // over the same store.
        const auto styles = Catalogue(6, {0});
        BallsData balls(store, Pointers(styles));
        EXPECT_EQ(store.GetInt("SelectedBalls4", 1), 0);
        EXPECT_EQ(balls.FindBall(4).GetState(), BallState::Locked);
        // Something is selected already: the default style is owned but not forced into the selection.
        EXPECT_EQ(SelectedIds(balls), (std::vector<int>{3}));
        EXPECT_EQ(balls.FindBall(0).GetState(), BallState::Owned);
        EXPECT_FALSE(balls.IsOnlyDefaultBallsUnlocked());
    }
    auto styles = Catalogue(6, {0});
    styles.emplace_back();
    styles.back().id = 12;
    BallsData balls(store, Pointers(styles));
    // The flag list is sized by the highest id, not by the number of styles: seven styles with 12
    // as the top id need 13 slots.
    EXPECT_EQ(balls.GetUnlockedBallsInfo().GetSize(), 13);
    EXPECT_EQ(balls.GetSelectedBallsInfo().GetSize(), 13);
    EXPECT_EQ(balls.FindBall(12).GetState(), BallState::Locked);
    EXPECT_EQ(balls.FindBall(3).GetState(), BallState::Selected);
}

TEST(BallsData, SelectionRulesAndLookups) {
    eng::MemoryPrefsStore store;
    const auto styles = Catalogue(4, {0});
    BallsData balls(store, Pointers(styles));
    int updates = 0;
    auto sub = balls.OnSelectedUpdated.Subscribe([&] { ++updates; });
    std::vector<BallState> seen;
    balls.FindBall(2).OnStateChanged = [&](BallState s) { seen.push_back(s); };

    // The exception is caught to compare its text and thrown again, so that EXPECT_THROW still
    // checks the type.
    EXPECT_THROW(
        {
            try {
                balls.SetBallSelected(2, true);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Ball is locked. Can't select/unselect it.");
                throw;
            }
        },
        std::logic_error);
    EXPECT_EQ(balls.FindBall(2).GetState(), BallState::Locked);
    EXPECT_EQ(updates, 0);

    balls.SetBallUnlocked(2);
    balls.SetBallSelected(2, true);
    balls.SetBallSelected(2, true);  // no change, no event
    EXPECT_EQ(SelectedIds(balls), (std::vector<int>{0, 2}));
    balls.SetBallSelected(0, false);
    EXPECT_EQ(SelectedIds(balls), (std::vector<int>{2}));
    // The two updates come from selecting 2 and unselecting 0; unlocking 2 and selecting it a
    // second time raise none.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(seen, (std::vector<BallState>{BallState::Owned, BallState::Selected}));
    EXPECT_EQ(store.GetInt("SelectedBalls0", 1), 0);

    EXPECT_THROW(balls.FindBall(9), std::out_of_range);
    EXPECT_EQ(balls.TryFindBall(9), nullptr);

    auto twins = Catalogue(3, {0});
    // The ids are now 0, 1 and 1, and a duplicate id makes the constructor throw.
    twins[2].id = 1;
    eng::MemoryPrefsStore other;
    EXPECT_THROW(BallsData(other, Pointers(twins)), std::invalid_argument);
}

// The shop and cup rules over the player data and the remote configuration.
class MetaRules : public ::testing::Test {
protected:
    MetaRules() {
        game::HubkitApp::Init(sdk);
        game::GameData::Configure(store, sdk, Pointers(styles));
        game::GameData::ForceCreateInstance();
    }
    ~MetaRules() override {
        // The instance goes first, while the store, SDK and styles it was given are still alive;
        // members are destroyed only after this body.
        game::GameData::DestroyInstance();
        game::HubkitApp::Shutdown();
    }
    game::GameData& Data() { return game::GameData::Inst(); }

    std::deque<SmallBallStyleColored> styles = Catalogue(5, {0, 1});
    eng::MemoryPrefsStore store;
    sdk::RecordingSdk sdk;
};

// The price starts at 30 and gains 15 for each style bought for coins: three bought give 30 + 3 x
// 15 = 75.
TEST_F(MetaRules, RandomBallPriceRisesWithEveryStyleBoughtForCoins) {
    const struct {
        int bought;
        int price;
    } cases[] = {{0, 30}, {1, 45}, {3, 75}};
    // The loop can only raise the counter, so the rows must stay in rising order of bought.
    for (const auto& c : cases) {
        while (Data().GetBallsData().GetBallsBoughtForCoinsAmount() < c.bought) Data().GetBallsData().IncBallsBoughtForCoinsAmount();
        EXPECT_EQ(game::GameUtils::EvalNextRandomBallPrice(), c.price) << c.bought;
    }
}

TEST_F(MetaRules, ShopOffersLockedCoinStylesAndTheHudButtonFollowsOwnership) {
    EXPECT_FALSE(game::GameUtils::HasReasonToShowShopButtonOnHud());
    std::vector<int> ids;
    for (auto* ball : game::GameUtils::EvalAvailableForBuyInShopBalls()) ids.push_back(ball->Id);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4}));
    // With only the default styles owned the button was not wanted; after these unlocks it is,
    // although nothing is left to buy.
    for (int id : {2, 3, 4}) Data().GetBallsData().SetBallUnlocked(id);
    EXPECT_FALSE(game::GameUtils::HasBallToUnlockInShop());
    EXPECT_TRUE(game::GameUtils::HasReasonToShowShopButtonOnHud());
}

TEST_F(MetaRules, TheWinThatReachesTheTargetCompletesTheCup) {
    // Five points are not enough and the sixth is. Switching the feature off in the configuration
    // then turns the answer back to false without touching the points.
    for (int i = 0; i < 5; ++i) Data().GetCupsData().IncreaseCupUnlockProgressPoints();
    EXPECT_FALSE(game::GameUtils::WillCupBeUnlocked());
    Data().GetCupsData().IncreaseCupUnlockProgressPoints();
    EXPECT_TRUE(game::GameUtils::WillCupBeUnlocked());
    sdk.EditGameConfig().cupsFillingMetaEnable = 0;
    EXPECT_FALSE(game::GameUtils::WillCupBeUnlocked());
}

}  // namespace

namespace {

// The in-level shop's timing and offer over a catalogue with rare balls 32, 33, 35 and 40.
class InLevelShopRules : public ::testing::Test {
protected:
    InLevelShopRules() {
        // Ids 0 and 1 are owned by default, 5 and 6 are locked common balls, and those from 32 up
        // are locked rare ones.
        for (int id : {0, 1, 5, 6, 32, 33, 35, 40}) {
            SmallBallStyleColored& style = styles.emplace_back();
            style.id = id;
            style.unlockType = id < 2 ? Unlock::UnlockedByDefault : Unlock::Coins;
            style.tier = id >= 32 ? SmallBallStyle::Tier::Rare : SmallBallStyle::Tier::Common;
        }
        game::GameData::Configure(store, sdk, Pointers(styles));
        game::GameData::ForceCreateInstance();
    }
    ~InLevelShopRules() override { game::GameData::DestroyInstance(); }
    game::BallsData& Balls() { return game::GameData::Inst().GetBallsData(); }
    // What the win navigation does: when it is time and there is an offer, store it as shown.
    int WinAndOffer(int levelIndex) {
        // Returns -1 when it is not the time and -2 when it is but nothing can be offered, so a
        // failing row tells the two apart.
        if (!game::GameUtils::IsTimeForInLevelShop(levelIndex)) return -1;
        game::InLevelShopPanelData offer;
        if (!game::GameUtils::TryConstructInLevelShopData(offer)) return -2;
        game::GameUtils::StoreInLevelShopShown(levelIndex, offer.RewardedBall->Id);
        return offer.RewardedBall->Id;
    }

    std::deque<SmallBallStyleColored> styles;
    eng::MemoryPrefsStore store;
    sdk::RecordingSdk sdk;
};

TEST_F(InLevelShopRules, OffersComeAtTheListedLevelsThenEveryIntervalInThePreferredOrder) {
    const struct {
        int levelIndex;
        int offered;  // -1: not the time
    } wins[] = {{0, -1}, {1, -1}, {3, 32}, {6, -1}, {7, 33}, {11, 35}, {12, -1}, {17, -1}, {18, 40}};
    // The rows build on one another, because each offer stores its level and ball. After level 11
    // the next offer waits seven levels: 12 and 17 give nothing, and 18 brings ball 40.
    for (const auto& w : wins) EXPECT_EQ(WinAndOffer(w.levelIndex), w.offered) << w.levelIndex;
    EXPECT_EQ(store.GetInt("LastInLevelShopShownLevel", -5), 18);
    EXPECT_EQ(store.GetString("LevelShopShownRareBalls", ""), "32,33,35,40");
    // Every locked rare ball was offered before: one of them again, the list unchanged.
    game::InLevelShopPanelData offer;
    ASSERT_TRUE(game::GameUtils::TryConstructInLevelShopData(offer));
    EXPECT_EQ(offer.RewardedBall->Tier, SmallBallStyle::Tier::Rare);
    // The ball is already in the stored list, so storing it again must not add a duplicate.
    game::GameUtils::StoreInLevelShopShown(25, offer.RewardedBall->Id);
    EXPECT_EQ(store.GetString("LevelShopShownRareBalls", ""), "32,33,35,40");
}

TEST_F(InLevelShopRules, OwnedRareBallsLeaveTheCommonOnesThenNothing) {
    for (int id : {32, 33, 35, 40}) Balls().SetBallUnlocked(id);
    // Two rounds use up the two locked common balls, 5 and 6; unlocking each one takes it out of
    // the next offer.
    for (int round = 0; round < 2; ++round) {
        game::InLevelShopPanelData offer;
        ASSERT_TRUE(game::GameUtils::TryConstructInLevelShopData(offer));
        EXPECT_EQ(offer.RewardedBall->Tier, SmallBallStyle::Tier::Common);
        EXPECT_EQ(offer.RewardedBall->GetState(), BallState::Locked);
        Balls().SetBallUnlocked(offer.RewardedBall->Id);
    }
    game::InLevelShopPanelData none;
    EXPECT_FALSE(game::GameUtils::TryConstructInLevelShopData(none));
    EXPECT_EQ(none.RewardedBall, nullptr);
    // Constructing an offer does not record it. StoreInLevelShopShown is not called in this test,
    // so the key must not exist.
    EXPECT_FALSE(store.HasKey("LevelShopShownRareBalls"));
}

TEST_F(InLevelShopRules, NextBallFollowsTheOrderAmongUnshownCandidates) {
    std::vector<game::BallData*> candidates;
    for (int id : {33, 35, 40}) candidates.push_back(&Balls().FindBall(id));
    // Each row lists the ids that may come back. The order 32,33,35 passes over 32, which is no
    // candidate, and gives 33, or 35 once 33 was shown. An order that names no candidate leaves
    // the choice open, and so does a list in which all candidates were shown.
    const struct {
        const char* order;
        std::vector<int> shown;
        std::vector<int> possible;
    } cases[] = {
        {"32,33,35", {}, {33}},        {"32,33,35", {33}, {35}},       {"", {}, {33, 35, 40}},
        {"40,35", {40}, {35}},         {"32", {33, 35, 40}, {33, 35, 40}}, {"7,x", {}, {33, 35, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        const int id = game::GameUtils::EvalNextBallIdToOpen(candidates, c.order, c.shown);
        EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), id), c.possible.end()) << id;
    }
    // Without candidates the result is -1, even though the order names a ball.
    EXPECT_EQ(game::GameUtils::EvalNextBallIdToOpen({}, "32", {}), -1);
}

}  // namespace
