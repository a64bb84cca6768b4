/*
 * Checks how wins fill the next cup, what receiving or discarding a filled cup changes, and what a
 * newly built CupsData recovers from the store. Building another CupsData over the same store
 * plays the part of an app restart, because the store is all that the two objects share. Cup
 * states are kept as integers under keys made from the cup id, which lets the tests plant odd or
 * older progress. Such values, and edits to the remote config, have to be in place before Start is
 * called.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/data/ConfigurationProvider.h"
#include "game/data/CupsConfiguration.h"
#include "game/data/CupsData.h"
#include "game/finish/FinishCup.h"
#include "sdk/RecordingSdk.h"

namespace {

using game::CupsData;
using State = game::CupData::CupDataState;

// Cup progress over the shipped cup sets, one store standing for one device.
class CupsDataTest : public ::testing::Test {
protected:
    std::unique_ptr<CupsData> Start() { return std::make_unique<CupsData>(store, sdk); }
    // Wins the given number of levels, each adding a point as the win screen does.
    static void Win(CupsData& cups, int times) {
        for (int i = 0; i < times; ++i) cups.IncreaseCupUnlockProgressPoints();
    }

    eng::MemoryPrefsStore store;
    sdk::RecordingSdk sdk;
};

TEST_F(CupsDataTest, FirstRunOwnsTheFirstCupAndFillsTheSecondWithoutWritingIt) {
    auto cups = Start();
    ASSERT_GE(cups->GetCups().size(), 4u);
    // 3 is the stored number of the owned state; other tests plant the same number to make a cup
    // owned.
    EXPECT_EQ(store.GetInt("Cup0State", -1), 3);
    EXPECT_EQ(cups->GetSelectedCupId(), 0);
    EXPECT_EQ(cups->GetCupToUnlockId(), 1);
    // Cup 1 as the next target is worked out at the start, and the absence of the key shows that
    // it is not saved yet.
    EXPECT_FALSE(store.HasKey("CupsCupToUnlock"));
    EXPECT_EQ(cups->GetCupUnlockProgressPoints(), 0);
    EXPECT_EQ(cups->GetCupToUnlock().GetState(), State::LOCKED);
}

TEST_F(CupsDataTest, WinsFillTheCupThenReceivingOrDiscardingMovesOn) {
    for (bool receive : {true, false}) {
        SCOPED_TRACE(receive ? "receive" : "discard");
        // Both rounds use the fixture's single store, so the progress of the first round has to go
        // before the second.
        store.DeleteAll();
        auto cups = Start();
        Win(*cups, 6);
        // Cup 1 needs 7 points, so six wins leave it one short.
        EXPECT_FLOAT_EQ(cups->GetCupUnlockProgressRatio(), 6.f / 7.f);
        EXPECT_FALSE(cups->IsCupUnlockProgressTargetReached());
        // The seventh win completes cup 1: the win screen offers it.
        EXPECT_TRUE(cups->IsCupUnlockProgressTargetReached(cups->GetCupUnlockProgressPoints() + 1));
        Win(*cups, 1);
        if (receive) cups->ReceiveCupToUnlock();
        else cups->DiscardCupToUnlock();
        EXPECT_EQ(cups->GetSelectedCupId(), receive ? 1 : 0);
        EXPECT_EQ(cups->FindCup(1).GetState(), receive ? State::OWNED : State::NOT_RECEIVED);
        EXPECT_EQ(cups->GetCupToUnlockId(), 2);
        // The next cup has its own target of 12 and starts from 0; the 7 points spent on cup 1 do
        // not count towards it.
        EXPECT_EQ(cups->GetCupToUnlock().GetUnlockPointsTarget(), 12);
        EXPECT_EQ(cups->GetCupUnlockProgressPoints(), 0);
        // What was decided survives a restart.
        auto again = Start();
        // The first object is still alive here, so the decision must have been written when it was
        // made and not on destruction.
        EXPECT_EQ(again->GetSelectedCupId(), receive ? 1 : 0);
        EXPECT_EQ(again->GetCupToUnlockId(), 2);
    }
}

TEST_F(CupsDataTest, AFilledCupLeftOnTheWinScreenIsOwnedAtTheNextStart) {
    {
        auto cups = Start();
        // Seven wins reach the target, but neither ReceiveCupToUnlock nor DiscardCupToUnlock is
        // called, so the next start has to settle the cup itself.
        Win(*cups, 7);
    }  // the app closes before the player chooses
    auto cups = Start();
    EXPECT_EQ(cups->GetSelectedCupId(), 1);
    EXPECT_EQ(cups->FindCup(1).GetState(), State::OWNED);
    EXPECT_EQ(cups->GetCupToUnlockId(), 2);
    EXPECT_EQ(cups->GetCupUnlockProgressPoints(), 0);
}

TEST_F(CupsDataTest, AStoredSelectionOfALockedOrMissingCupFallsToTheHighestOwned) {
    for (int stored : {3, 40}) {
        SCOPED_TRACE(stored);
        store.DeleteAll();
        store.SetInt("Cup2State", 3);
        // Cup 3 exists but is locked, and 40 is in no set; both selections give way to cup 2,
        // planted as owned above.
        store.SetInt("CupsSelectedCup", stored);
        auto cups = Start();
        EXPECT_EQ(cups->GetSelectedCupId(), 2);
        // Owning cup 2 does not skip cup 1, which is still locked and so comes next.
        EXPECT_EQ(cups->GetCupToUnlockId(), 1);
    }
    // An unknown stored state reads as locked.
    store.DeleteAll();
    store.SetInt("Cup1State", 9);
    EXPECT_EQ(Start()->FindCup(1).GetState(), State::LOCKED);
}

TEST_F(CupsDataTest, ProgressionTextSetsTheTargets) {
    sdk.EditGameConfig().cupsUnlockProgression = "5";
    auto cups = Start();
    // A progression shorter than the set repeats its last number, so a lone 5 applies to all cups.
    for (const auto& cup : cups->GetCups()) EXPECT_EQ(cup->GetUnlockPointsTarget(), 5) << cup->Id;
    EXPECT_THROW(cups->FindCup(99), std::out_of_range);
    EXPECT_EQ(cups->TryFindCup(-1), nullptr);
}

TEST_F(CupsDataTest, ASingleOrMissingCupSetLeavesNothingToUnlock) {
    game::CupsConfiguration single;
    single.cups.resize(1);
    CupsData one(store, sdk, &single);
    EXPECT_TRUE(one.HasNoCupToUnlock());
    // The read default is 0, so -1 can come only from the store: having nothing to unlock is
    // written down.
    EXPECT_EQ(store.GetInt("CupsCupToUnlock", 0), -1);

    // Clears the saved -1, so that the missing set is also met by a first start.
    store.DeleteAll();
    eng::LogCapture log;
    CupsData none(store, sdk, nullptr);
    EXPECT_TRUE(log.HasError("No cup styles in Configuration/Cups, levels keep the plain cup"));
    EXPECT_EQ(none.GetCups().size(), 1u);
    EXPECT_TRUE(none.HasNoCupToUnlock());
    // A missing set still yields one cup, with an empty style, so callers can ask for the selected
    // cup without a special case.
    EXPECT_EQ(none.GetSelectedCup().Style.cup.Get(), nullptr);
}

TEST_F(CupsDataTest, BothShippedSetsHoldFinishCupsAndStatesStayKeyedById) {
    for (bool isNew : {false, true}) {
        const game::CupsConfiguration* set = game::ConfigurationProvider::ObtainCupsConfig(isNew);
        ASSERT_NE(set, nullptr);
        ASSERT_GE(set->cups.size(), 4u);
        for (const auto& style : set->cups) {
            // Has to stop the test on null, because the next line dereferences the cup.
            ASSERT_NE(style.cup.Get(), nullptr);
            EXPECT_NE(style.cup->GetComponent<game::FinishCup>(), nullptr);
        }
    }
    EXPECT_NE(game::ConfigurationProvider::ObtainCupsConfig(false), game::ConfigurationProvider::ObtainCupsConfig(true));

    // Progress saved under one set, then read with the other: cup 1 stays owned and selected
    // because its keys hold just the id, while its style comes from the new set.
    store.SetInt("Cup1State", 3);
    store.SetInt("CupsSelectedCup", 1);
    sdk.EditGameConfig().newCups = 1;
    auto cups = Start();
    EXPECT_TRUE(cups->IsNewConfiguration());
    EXPECT_EQ(cups->GetConfiguration(), game::ConfigurationProvider::ObtainCupsConfig(true));
    EXPECT_EQ(cups->GetSelectedCupId(), 1);
    EXPECT_EQ(cups->GetSelectedCup().Style.cup.Get(), cups->GetConfiguration()->cups[1].cup.Get());
}

}  // namespace
