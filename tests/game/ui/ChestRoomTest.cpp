// The chest room and the in-level shop after a real win, played through the pointer: what opens after
// the win, what each chest pays, the key ad, the best prize, and the rewarded ball offer.
#include <string>

#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/GameUtils.h"
#include "game/data/BallData.h"
#include "game/data/BallsData.h"
#include "game/data/ChestRoomData.h"
#include "game/data/GameVisualData.h"
#include "game/ui/BuyArea.h"
#include "game/ui/Chest.h"
#include "game/ui/ChestRoomPanel.h"
#include "game/ui/ChestRoomReward.h"
#include "game/ui/InLevelShopPanel.h"
#include "game/ui/RewardedBuyShopButton.h"
#include "game/ui/RewardedButtonHandler.h"
#include "game/ui/ShopScreen.h"
#include "game/ui/StarManager.h"
#include "game/ui/WinPanel.h"
#include "tests/game/ui/BundledBallStyles.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// Plays real levels on the shared screen scene with the chest room switched on, and offers helpers
// that tap through the pointer and read the stored results.
class AfterTheWin : public ScreensScene {
protected:
    static constexpr const char* FourLevels =
        R"({"levels":[{"borders":["B4"]},{"borders":["B4"]},{"borders":["B4"]},{"borders":["B4"]}]})";

    AfterTheWin() {
        // Set before any level starts, so the first win already sees the room enabled and the ball
        // styles known.
        sdk.EditGameConfig().chestRoomEnabled = 1;
        GameData::SetBallStyles(BundledBallStyles());
    }

    // Wins the level at the index with its one line.
    void Win(int levelIndex = 0) {
        StartLevel(FourLevels, levelIndex);
        Stroke({{-1.7f, 19.5f}, {4.5f, 17.2f}});
        ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Success); }));
        // One more step after the success state lets the UI react; the tests check right after Win
        // which screen has opened.
        engine.Advance(1);
    }
    ChestRoomPanel& Room() { return *Ui().chestRoomPanel; }
    bool RoomOpen() { return Room()._canvasObject->ActiveInHierarchy(); }
    void TapButton(const eng::ui::Button& button) { Tap(*button.GetEntity().GetComponent<eng::ui::RectTransform>()); }
    // The index is the place of the chest in the room. It says nothing about the prize, which
    // follows the order of opening.
    void TapChest(int i) { Tap(*Room()._chests[static_cast<std::size_t>(i)]->GetEntity().GetComponent<eng::ui::RectTransform>()); }
    bool Active(const eng::Entity& e) { return e.ActiveInHierarchy(); }
    int Coins() { return GameData::Inst().GetStarCoins(); }
    // The default of -1 tells a key count that was never written from a stored 0.
    int StoredKeys() { return store.GetInt(ChestRoomData::KeyKeysAmount, -1); }
    int BestPrizeIndex() { return GameData::Inst().GetChestRoomData().GetBestPrizeIndex(); }
    // The button grows in, so being active is not enough: the wait goes on until its scale is
    // above 0.99, for at most 240 steps, before a test taps it.
    void WaitForKeyOffer() {
        ASSERT_TRUE(RunUntil([&] { return Active(Room()._noThanksButton->GetEntity()) &&
                                          Room()._noThanksButton->GetTransform().LocalScale().x > 0.99f; }, 240));
    }
    // Opens the room with the stored keys and lets the chests come in.
    void OpenRoom(int storedKeys) {
        // The keys have to be in the store before the win, because the win is what decides whether
        // the room opens.
        store.SetInt(ChestRoomData::KeyKeysAmount, storedKeys);
        Win();
        ASSERT_TRUE(RoomOpen());
        EXPECT_FALSE(Ui().IsWinPanelShown());
        engine.Advance(90);
    }
};

// The stored 5 keys are cut to the limit of 3. Chests 8, 0 and 4 then pay prizes 0, 1 and 2, and
// coins and keys are stored at each tap instead of on leaving the room.
TEST_F(AfterTheWin, FiveKeysBecomeThreeAndThreeChestsInAnyOrderPayTheFirstThreePrizesAtTheTap) {
    OpenRoom(5);
    EXPECT_EQ(StoredKeys(), 3);
    // A copy of the layout, so the expected prizes stay fixed while the room changes.
    const ChestRoomPanelData layout = *Room().GetPanelData();
    const int coins = Coins();
    int paid = 0;
    int opened = 0;
    for (int chest : {8, 0, 4}) {
        TapChest(chest);
        // The prize is read with the old count and the count then rises, so after the first chest
        // the key check below expects 3 - 1 = 2.
        const ChestPrizeData& prize = layout.GetChestRoomPrize(opened++);
        EXPECT_EQ(Room()._chests[static_cast<std::size_t>(chest)]->GetPrize(), prize);
        ASSERT_EQ(prize.PrizeType(), ChestPrizeType::Soft) << "the default best prize waits in the 4th chest";
        paid += prize.StarsAmount();
        EXPECT_EQ(Coins(), coins + paid) << "stored when the chest opens";
        EXPECT_EQ(StoredKeys(), 3 - opened);
    }
    // A tap without keys: the toast, the chest stays closed, nothing is spent.
    TapChest(1);
    EXPECT_TRUE(Active(Room()._keysNeededToast->GetEntity()));
    EXPECT_FALSE(Room()._chests[1]->IsOpened());
    EXPECT_EQ(Room().CountOpenedChests(), 3);
    EXPECT_EQ(Coins(), coins + paid);

    WaitForKeyOffer();
    // Counts reports of this one placement only. The tap without keys and the wait for the button
    // must not have reported the offer again.
    int offers = 0;
    for (const auto& call : sdk.GetCalls())
        if (call.name == "ReportRewardedOffer" && !call.args.empty() && call.args[0] == "ad_rewarded_get_chest_keys")
            ++offers;
    EXPECT_EQ(offers, 1);
    // The index moves on when the player leaves, so it is still 0 while the offer is on screen and
    // 1 right after the refusal.
    EXPECT_EQ(BestPrizeIndex(), 0);
    TapButton(*Room()._noThanksButton);
    EXPECT_EQ(BestPrizeIndex(), 1) << "the visit used its entry up";
    ASSERT_TRUE(RunUntil([&] { return Ui().IsWinPanelShown(); }, 120));
    EXPECT_FALSE(RoomOpen());
    engine.Advance(60);
    // The stored coins already include the stars of the level, but the visible counter does not
    // yet. With 50 stored and 20 of them from the level, it would show 30.
    EXPECT_EQ(Manager().GetGameVisualData()->GetStarCoins().GetAmount(), Coins() - Manager().GetStarManager()->CurrentLevelStarCount())
        << "the chest coins reached the counter; the level's stars fly later";
}

// Three stored keys and two ads with three keys each make 9, one for every chest. The second half
// follows the best prize, which has to be claimed before the room can be left.
TEST_F(AfterTheWin, TwoKeyAdsOpenAllNineAndTheBallPrizeIsOwnedAndSelectedBeforeItsClaim) {
    OpenRoom(3);
    for (int chest : {0, 1, 2}) TapChest(chest);
    for (int ad = 1; ad <= 2; ++ad) {
        WaitForKeyOffer();
        TapButton(*Room()._getKeysButton);
        engine.Advance(1);  // the ad is watched
        engine.Advance(2);
        ASSERT_EQ(Room().KeysLeft(), 3) << "ad " << ad;
        EXPECT_EQ(StoredKeys(), 3);
        engine.Advance(90);
        // The first ad opens chests 3 to 5 and the second 6 to 8. Chest 3 is the fourth one opened
        // and holds the best prize, so only that round goes on into the claim.
        for (int chest = 3 * ad; chest < 3 * ad + 3; ++chest) {
            TapChest(chest);
            if (!Room().IsWaitingClaimBestPrize()) continue;
            // The 4th chest: ball 65, owned and selected at once.
            BallData& ball = GameData::Inst().GetBallsData().FindBall(65);
            EXPECT_EQ(ball.GetState(), BallState::Selected);
            EXPECT_EQ(BestPrizeIndex(), 1);
            ChestRoomReward& popup = *Room()._chestRoomRewardPanel;
            ASSERT_TRUE(popup.IsShown());
            // A close request while the claim is pending must not close the room, even after 10
            // more steps.
            Room().TryProcessPanelClose(true);  // what next does: it waits for the claim
            engine.Advance(10);
            EXPECT_TRUE(RoomOpen());
            // The claim button appears with a delay and then comes in, so the test waits for its
            // holder and gives it another 40 steps before the tap.
            ASSERT_TRUE(RunUntil([&] { return Active(*popup._claimButtonHolderAnimator); }, 120));
            engine.Advance(40);
            TapButton(*popup._claimButton);
            EXPECT_FALSE(popup.IsShown());
            EXPECT_FALSE(Room().IsWaitingClaimBestPrize());
        }
    }
    EXPECT_EQ(Room().ChestsLeft(), 0);
    EXPECT_EQ(GameData::Inst().GetBallsData().FindBall(65).GetState(), BallState::Selected);
    EXPECT_EQ(sdk.CountCalls("ShowRewarded"), 2);
    ASSERT_TRUE(RunUntil([&] { return Active(Room()._nextButton->GetEntity()); }, 120));
    EXPECT_FALSE(Active(*Room()._getKeysContent));
    // Called directly, since the hidden button can't be tapped; the handler itself has to refuse
    // when no chest is left.
    Room().GetKeysButtonClick();
    EXPECT_EQ(sdk.CountCalls("ShowRewarded"), 2) << "no third ad: nothing is left to open";
    engine.Advance(30);
    TapButton(*Room()._nextButton);
    // The ball prize had already moved the index to 1. Leaving through next must not move it
    // again, while in the test above it was leaving that did.
    EXPECT_EQ(BestPrizeIndex(), 1) << "advanced once per visit";
    ASSERT_TRUE(RunUntil([&] { return Ui().IsWinPanelShown(); }, 120));
}

TEST_F(AfterTheWin, AWinThatCompletesTheCupNeverOpensTheRoom) {
    // Six points plus this win reach the target of seven. The three keys are there so that only
    // the completed cup can be what keeps the room shut.
    store.SetInt("CupsCupUnlockProgress", 6);
    store.SetInt(ChestRoomData::KeyKeysAmount, 3);
    Win();
    ASSERT_TRUE(GameData::Inst().GetCupsData().IsCupUnlockProgressTargetReached());
    EXPECT_TRUE(Ui().IsWinPanelShown());
    EXPECT_FALSE(RoomOpen());
    EXPECT_EQ(StoredKeys(), 3) << "the keys wait for a later win";
}

// The first win stores level index 0 as the starting point, and the win at index 3 is far enough
// from it to open the shop. The default of -9 used in the reads can't be mistaken for a level
// index.
TEST_F(AfterTheWin, InLevelShopOpensAtItsLevelAndTheRewardedBallUnlocksTheStyle) {
    // The first win starts the timing and opens nothing.
    Win(0);
    EXPECT_EQ(store.GetInt(GameUtils::KeyLastInLevelShopShownLevel, -9), 0);
    EXPECT_TRUE(Ui().IsWinPanelShown());
    EXPECT_FALSE(Ui().GetInLevelShopPanel()->IsShown());

    Win(3);
    InLevelShopPanel& shop = *Ui().GetInLevelShopPanel();
    ASSERT_TRUE(shop.IsShown());
    EXPECT_FALSE(Ui().IsWinPanelShown());
    EXPECT_EQ(store.GetInt(GameUtils::KeyLastInLevelShopShownLevel, -9), 3);
    EXPECT_EQ(store.GetString(GameUtils::KeyLevelShopShownRareBalls, ""), "32");
    BallData& ball = GameData::Inst().GetBallsData().FindBall(32);
    ASSERT_EQ(ball.GetState(), BallState::Locked);

    // The cast is unchecked and relies on the rewarded area holding a button of this type.
    auto& take = static_cast<RewardedBuyShopButton&>(*shop.rewardedArea->buyShopButton);
    engine.Advance(40);
    TapButton(*take.buttonHandler->GetButton());
    engine.Advance(1);
    engine.Advance(2);
    EXPECT_EQ(ball.GetState(), BallState::Selected);
    EXPECT_EQ(Calls("ShowRewarded", "ad_rewarded_get_ball"), 1);
    // The ball is already selected, so the same steps as before must bring no second ad.
    TapButton(*take.buttonHandler->GetButton());
    engine.Advance(1);
    engine.Advance(2);
    EXPECT_EQ(Calls("ShowRewarded", "ad_rewarded_get_ball"), 1) << "a second tap does nothing";
    engine.Advance(30);
    EXPECT_TRUE(shop.IsNextButtonActivated());
    EXPECT_TRUE(Active(shop.nextButton->GetEntity()));
    EXPECT_TRUE(Active(shop.shopButton->GetEntity()));
    EXPECT_TRUE(shop.shopButtonAnimator->Enabled()) << "the shop button draws the eye";
    EXPECT_FALSE(shop.noThanksButton->interactable);

    // Visiting the full shop only hides the overlay of this panel. Closing it brings the overlay
    // back, and it takes the next button to reach the win screen.
    TapButton(*shop.shopButton);
    EXPECT_TRUE(Ui().GetShopScreen()->IsShown());
    EXPECT_FALSE(Active(*shop.overlayContent));
    TapButton(*Ui().GetShopScreen()->closeButton);
    ASSERT_TRUE(RunUntil([&] { return Active(*shop.overlayContent); }, 120));
    TapButton(*shop.nextButton);
    EXPECT_FALSE(shop.IsShown());
    EXPECT_TRUE(Ui().IsWinPanelShown());
}

}  // namespace
}  // namespace game::test
