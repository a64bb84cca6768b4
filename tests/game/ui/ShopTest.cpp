// The ball shop on a real level with the bundled style catalogue: the grid order by ownership, the
// random purchase with its lottery, paging, selection by tapping, the restyle on closing, and the
// heads-up and win screen buttons that open it.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/balls/GameUtils.h"
#include "game/balls/SmallBall.h"
#include "game/balls/SmallBallStyle.h"
#include "game/ui/ShopProductPanel.h"
#include "game/ui/ShopScreen.h"
#include "game/ui/StarCounter.h"
#include "game/ui/StarPanel.h"
#include "game/data/GameVisualData.h"
#include "game/ui/WinPanel.h"
#include "tests/game/ui/BundledBallStyles.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {

namespace {

// Shared fixture of the shop tests. The helpers fetch the screen, the buttons and the ball data
// anew at each call, so a test can reload the level between two uses without holding a pointer
// into the old scene.
class Shop : public ScreensScene {
protected:
    // The styles are set in the constructor, before a test body calls StartLevel, so the level
    // starts with the bundled catalogue in place.
    Shop() { GameData::SetBallStyles(BundledBallStyles()); }

    ShopScreen& Screen() { return *Ui().GetShopScreen(); }
    BallsData& Balls() { return GameData::Inst().GetBallsData(); }
    // Opens the shop and runs its opening until every tile is revealed.
    void Open() {
        Screen().Show();
        // Sixty frames are about one second; a check made earlier could meet tiles that are still
        // being revealed.
        engine.Advance(60);
    }
    // Invokes the button's event directly and runs no frames, so the checks after Close see what
    // closing does at once.
    void Close() { Screen().closeButton->OnClick.Invoke(); }
    // A tile's Index is the id of its ball, so this list can be compared directly with ids from
    // the catalogue.
    std::vector<int> GridIds() {
        std::vector<int> ids;
        for (ShopProductPanel* panel : Screen().PanelsInGridOrder()) ids.push_back(panel->Index());
        return ids;
    }
    // The catalogue's ids in collection order without the given ones.
    std::vector<int> LockedInOrder(const std::vector<int>& owned) {
        // Only the given list decides what is left out, not the state of the balls. With {} the
        // whole catalogue comes back; with {0, 1} everything but these two.
        std::vector<int> ids;
        for (BallData* ball : Balls().GetBalls())
            if (std::find(owned.begin(), owned.end(), ball->Id) == owned.end()) ids.push_back(ball->Id);
        return ids;
    }
    // Unlocks the styles directly, without coins or the lottery, and leaves them owned but not
    // selected.
    void Own(std::initializer_list<int> ids) {
        for (int id : ids) Balls().SetBallUnlocked(id);
    }
    eng::ui::Button& RandomButton() { return *Screen().unlockRandomButton; }
    std::string PriceText() { return RandomButton().GetEntity().GetComponentInChildren<eng::ui::Text>(true)->text; }
    // The limit of 600 turns a lottery that does not end into a false result, which the callers
    // assert on, instead of an endless loop.
    bool RunLottery() {
        return RunUntil([&] { return !Screen().IsLotteryRunning(); }, 600);
    }
    float ContentX() { return Screen().productsContentParent->anchoredPosition.x; }
};

// Opens the shop three times with more styles owned each time. The tiles have to change places
// while remaining the same objects.
TEST_F(Shop, TilesAreMadeOnceAndOrderedByOwnership) {
    StartLevel(Hinge);
    ASSERT_GE(Balls().GetBalls().size(), 20u);
    Open();
    EXPECT_EQ(GridIds(), LockedInOrder({}));  // the defaults lead the collection already
    // These pointers are kept across the openings to prove below that no tile is made a second
    // time.
    const std::vector<ShopProductPanel*> first = Screen().PanelsInGridOrder();
    Close();

    struct Row {
        std::vector<int> owned;  // bought in this order before the opening
        std::vector<int> front;  // the grid's first tiles; the locked ones follow in collection order
    };
    // The rows build on each other: by the second one the purchases are 2, 32, 3, 78. Newest first
    // would give 78, 3, 32, 2, but 78 and 32 form a group of their own in front, then 3 comes
    // before 2, and the defaults 0 and 1 close the owned part.
    const Row rows[] = {
        {{2, 32}, {32, 2, 0, 1}},
        {{3, 78}, {78, 32, 3, 2, 0, 1}},  // rare in collection order, later coin styles in front
    };
    // Carried over from row to row, because the purchases of the first row are still owned in the
    // second.
    std::vector<int> owned = {0, 1};
    for (const Row& row : rows) {
        for (int id : row.owned) Own({id});
        owned.insert(owned.end(), row.owned.begin(), row.owned.end());
        Open();
        std::vector<int> expected = row.front;
        for (int id : LockedInOrder(owned)) expected.push_back(id);
        EXPECT_EQ(GridIds(), expected);
        std::vector<ShopProductPanel*> now = Screen().PanelsInGridOrder();
        // Both lists are sorted by address, since the grid order has changed and only the set of
        // objects should be equal.
        std::sort(now.begin(), now.end());
        std::vector<ShopProductPanel*> made = first;
        std::sort(made.begin(), made.end());
        EXPECT_EQ(now, made) << "the tiles of the first opening are reused";
        // Unlocking a style does not select it, so the newest purchase shows as Owned while
        // default 0 is still Selected.
        EXPECT_EQ(Screen().FindPanel(Balls().FindBall(row.owned.back()))->GetShownState(), BallState::Owned);
        EXPECT_EQ(Screen().FindPanel(Balls().FindBall(0))->GetShownState(), BallState::Selected);
        Close();
    }
}

// Covers the boundary where the coins equal the price: 30 coins against a price of 30 must be
// enough and leave 0. It also separates the stored result, which is there at once, from the shown
// one, which waits for the lottery.
TEST_F(Shop, ExactlyThePriceBuysARandomStyleWithTheLotteryAndGreysTheButton) {
    StartLevel(Hinge);
    ASSERT_EQ(GameUtils::EvalNextRandomBallPrice(), 30);
    GameData::Inst().ChangeStarCoins(30, "");
    Open();
    ASSERT_TRUE(RandomButton().GetEntity().ActiveSelf());
    EXPECT_TRUE(RandomButton().IsInteractable());
    EXPECT_EQ(PriceText(), "30");
    // Taken before the tap, so that the purchase can be shown to remove exactly one style from
    // those on offer.
    const std::size_t lockedBefore = GameUtils::EvalAvailableForBuyInShopBalls().size();

    // A real tap on the button's rectangle, so the button must also be reachable on the screen and
    // not just wired to its handler.
    Tap(*RandomButton().GetEntity().GetComponent<eng::ui::RectTransform>());
    EXPECT_EQ(GameData::Inst().GetStarCoins(), 0);
    EXPECT_EQ(Manager().GetGameVisualData()->GetStarCoins().GetAmount(), 0);
    EXPECT_FALSE(RandomButton().IsInteractable());
    // The prize is stored before the lottery shows it.
    ASSERT_EQ(GameUtils::EvalAvailableForBuyInShopBalls().size(), lockedBefore - 1);
    EXPECT_EQ(Balls().GetBallsBoughtForCoinsAmount(), 1);
    // The draw is random, so the prize is found by its state. Default styles are selected too, but
    // the unlock type filters them out, and no coin style was owned before the purchase.
    BallData* prize = nullptr;
    for (BallData* ball : Balls().GetBalls())
        if (ball->UnlockType == SmallBallStyle::UnlockType::Coins && ball->GetState() == BallState::Selected) prize = ball;
    ASSERT_NE(prize, nullptr);
    // The data already says Selected here while the tile still says Locked; the tile catches up
    // only when the lottery has ended.
    EXPECT_EQ(Screen().FindPanel(*prize)->GetShownState(), BallState::Locked);

    ASSERT_TRUE(RunLottery());
    EXPECT_EQ(Screen().FindPanel(*prize)->GetShownState(), BallState::Selected);
    // The price grows with each purchase: base 30 plus addition 15 times one ball bought is 45.
    EXPECT_EQ(PriceText(), "45");
    EXPECT_TRUE(RandomButton().GetEntity().ActiveSelf());
    EXPECT_FALSE(RandomButton().IsInteractable()) << "0 coins left";
}

TEST_F(Shop, TooFewCoinsOrNothingLeftBuysNothing) {
    StartLevel(Hinge);
    // One coin short of the first price of 30.
    GameData::Inst().ChangeStarCoins(29, "");
    Open();
    EXPECT_FALSE(RandomButton().IsInteractable());
    // Invoking the event goes around the greyed state of the button, so the handler has to check
    // the price by itself.
    RandomButton().OnClick.Invoke();  // a stray call
    EXPECT_EQ(GameData::Inst().GetStarCoins(), 29);
    EXPECT_FALSE(Screen().IsLotteryRunning());
    Close();

    // Every coin style but one owned: buying the last one hides the button.
    std::vector<BallData*> available = GameUtils::EvalAvailableForBuyInShopBalls();
    // Starts at 1 to leave available[0] as the only style on offer, which makes the random draw
    // certain and lets the test name the prize.
    for (std::size_t i = 1; i < available.size(); ++i) Balls().SetBallUnlocked(*available[i]);
    // Added to the 29 coins still there, so 1029 are at hand and money is not what limits the last
    // purchase.
    GameData::Inst().ChangeStarCoins(1000, "");
    Open();
    ASSERT_TRUE(RandomButton().IsInteractable());
    RandomButton().OnClick.Invoke();
    ASSERT_TRUE(RunLottery());
    EXPECT_EQ(available[0]->GetState(), BallState::Selected);
    EXPECT_FALSE(RandomButton().GetEntity().ActiveSelf());
    const int coins = GameData::Inst().GetStarCoins();
    // With nothing left to buy, even a direct call must not take coins, although there are enough
    // of them.
    RandomButton().OnClick.Invoke();
    EXPECT_EQ(GameData::Inst().GetStarCoins(), coins);
    // EXPECT_THROW checks only the type of the exception. The inner catch checks the message and
    // throws again, so that the outer check still sees the exception.
    EXPECT_THROW(
        {
            try {
                GameUtils::PickRandomBallIndexToUnlock(GameUtils::EvalAvailableForBuyInShopBalls());
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "No balls left to unlock");
                throw;
            }
        },
        std::out_of_range);
}

// Fixes the scroll offsets for a grid of 20 tiles, which is one full page of sixteen and four
// more. The exact count is asserted because the offset of -940 depends on it.
TEST_F(Shop, PagesOfSixteenScrollByColumns) {
    StartLevel(Hinge);
    Open();
    ASSERT_EQ(Screen().PanelsInGridOrder().size(), 20u);
    Screen().MoveToProductPanel(15);
    // Thirty frames, about half a second, let the scrolling come to rest before the offset is
    // read.
    engine.Advance(30);
    EXPECT_EQ(ContentX(), 0.f);
    Screen().MoveToProductPanel(20);
    engine.Advance(30);
    EXPECT_FLOAT_EQ(ContentX(), -940.f);
    // Going back from the second page has to return the content to exactly where it started.
    Screen().MoveToProductPanel(3);
    engine.Advance(30);
    EXPECT_FLOAT_EQ(ContentX(), 0.f);
}

// Both defaults start selected. Blue can be unselected because red remains; red then stays
// selected when tapped, since it is the last one, and blue can be selected again afterwards.
TEST_F(Shop, TappingSelectsAndUnselectsButTheLastSelectedStays) {
    StartLevel(Hinge);
    Open();
    ShopProductPanel& red = *Screen().FindPanel(Balls().FindBall(0));
    ShopProductPanel& blue = *Screen().FindPanel(Balls().FindBall(1));
    // Locked tiles follow the owned ones in the grid, so the last tile is a locked one.
    ShopProductPanel& locked = *Screen().PanelsInGridOrder().back();
    Tap(*locked.GetEntity().GetComponent<eng::ui::RectTransform>());
    EXPECT_EQ(Balls().FindBall(locked.Index()).GetState(), BallState::Locked);
    Tap(*blue.GetEntity().GetComponent<eng::ui::RectTransform>());
    EXPECT_EQ(Balls().FindBall(1).GetState(), BallState::Owned);
    EXPECT_EQ(blue.GetShownState(), BallState::Owned);
    Tap(*red.GetEntity().GetComponent<eng::ui::RectTransform>());
    EXPECT_EQ(Balls().FindBall(0).GetState(), BallState::Selected);
    EXPECT_EQ(red.GetShownState(), BallState::Selected);
    // One style must stay selected, or there would be none left to give to the balls.
    EXPECT_EQ(Balls().GetSelectedBallStyles().size(), 1u);
    Tap(*blue.GetEntity().GetComponent<eng::ui::RectTransform>());
    EXPECT_EQ(Balls().FindBall(1).GetState(), BallState::Selected);
}

TEST_F(Shop, ClosingRestylesTheRunningLevelsBalls) {
    StartLevel(Hinge);
    // Without this guard a level without balls would pass, because the loops at the end would have
    // nothing to check.
    ASSERT_GT(Manager().GetBallsManager()->GetActiveBallsAmount() + Manager().GetBallsManager()->GetInactiveBallsAmount(), 0);
    GameData::Inst().ChangeStarCoins(30, "");
    Open();
    RandomButton().OnClick.Invoke();
    ASSERT_TRUE(RunLottery());
    // Only the prize stays selected.
    Balls().SetBallSelected(0, false);
    Balls().SetBallSelected(1, false);
    // Exactly one selected style makes the expected look certain. With more, a ball could rightly
    // have any of them and element 0 would prove nothing.
    ASSERT_EQ(Balls().GetSelectedBallStyles().size(), 1u);
    const SmallBallStyle* prize = Balls().GetSelectedBallStyles()[0];
    Close();
    EXPECT_FALSE(Screen().IsShown());
    // Both lists are checked, because inactive balls that kept the old style would show it when
    // they come into play later. Empty entries are skipped.
    for (const auto* list : {&Manager().GetBallsManager()->GetActiveBalls(), &Manager().GetBallsManager()->GetInactiveBalls()})
        for (const auto& ball : *list)
            if (ball) {
                EXPECT_EQ(ball->GetStyle(), prize);
            }
    // The counter has to be back under the heads-up display after the shop is closed.
    EXPECT_TRUE(Ui().starCounter->GetEntity().IsDescendantOf(*engine.ActiveScene().Find("HUD")));
}

// Follows the button through two attempts: hidden with default balls, still hidden right after the
// purchase, shown after a restart and hidden again by the first touch on the drawing surface.
TEST_F(Shop, TheHudButtonComesAtTheNextAttemptAfterAPurchaseAndGoesAtTheFirstStroke) {
    StartLevel(Hinge);
    eng::ui::Button* hudButton = Ui().shopButton.Get();
    ASSERT_NE(hudButton, nullptr);
    EXPECT_FALSE(hudButton->GetEntity().ActiveSelf()) << "only default balls";
    GameData::Inst().ChangeStarCoins(30, "");
    Open();
    RandomButton().OnClick.Invoke();
    ASSERT_TRUE(RunLottery());
    Close();
    EXPECT_FALSE(Ui().shopButton->GetEntity().ActiveSelf()) << "not before the next attempt";

    // The id is read before the restart so that Reloaded can tell the new manager from this one.
    // After it the button is fetched through Ui() again, as hudButton belongs to the old scene.
    const std::uint64_t before = Manager().InstanceId();
    Manager().OnHudRestartClick();
    ASSERT_TRUE(Reloaded(before));
    ASSERT_TRUE(Ui().shopButton->GetEntity().ActiveSelf());
    Tap(*Ui().shopButton->GetEntity().GetComponent<eng::ui::RectTransform>());
    EXPECT_TRUE(Screen().IsShown());
    Close();
    // A touch on the drawing surface.
    Tap(*engine.ActiveScene().Find("Lines")->FindChild("DrawSurface")->GetComponent<eng::ui::RectTransform>());
    EXPECT_FALSE(Ui().shopButton->GetEntity().ActiveSelf());
}

TEST_F(Shop, TheWinScreenOffersTheShopFromTheRemoteLevelIndex) {
    // Level index 9 and 10 on a short list (the index past the list plays a bundled level by index).
    static constexpr const char* Levels = R"({"levels":[{"borders":["B4"]}]})";
    struct Row {
        int levelIndex;
        int coins;
        bool shown;
        bool focused;
    };
    // Two separate limits are at work. Index 9 is below the configured 10, so 30 coins do not
    // help; index 10 shows the button; and only with the full price of 30 does its animator run.
    for (const Row& row : {Row{9, 30, false, false}, Row{10, 29, true, false}, Row{10, 30, true, true}}) {
        SCOPED_TRACE(row.levelIndex);
        // ChangeStarCoins adds an amount, so the difference is passed to reach a given total: from
        // 30 to 29 it is -1, from 29 to 30 it is 1.
        GameData::Inst().ChangeStarCoins(row.coins - GameData::Inst().GetStarCoins(), "");
        StartLevel(Levels, row.levelIndex);
        ASSERT_EQ(Session().GetLevelIndex(), row.levelIndex);
        Ui().ShowWinPanel(0);
        engine.Advance(40);
        WinPanel& panel = *Ui().winPanel;
        ASSERT_TRUE(panel.IsShown());
        eng::Entity& shopButton = panel.shopButton->GetEntity();
        EXPECT_EQ(shopButton.ActiveSelf(), row.shown);
        EXPECT_EQ(shopButton.GetComponent<eng::gfx::Animator>()->Enabled(), row.focused);
        if (!row.shown) continue;
        Tap(*shopButton.GetComponent<eng::ui::RectTransform>());
        EXPECT_TRUE(Screen().IsShown());
        // The panel's own stars make way while the shop is open and must come back when it closes.
        EXPECT_FALSE(panel.starPanel->GetEntity().ActiveSelf());
        Close();
        EXPECT_TRUE(panel.starPanel->GetEntity().ActiveSelf());
        // Opened from here, the counter returns to the win panel and not to the heads-up display,
        // so the shop has to remember where it came from.
        EXPECT_TRUE(Ui().starCounter->GetEntity().IsDescendantOf(panel.GetEntity()));
    }
}

}  // namespace
}  // namespace game::test
