// The fail screen on real levels: the fail count kept across app runs, the skip it unlocks, the retry
// and the heads-up restart.
#include <memory>

#include "engine/core/Entity.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/FadeManager.h"
#include "game/ui/FailPanel.h"
#include "game/ui/RewardedButtonHandler.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// The fixture loses a stage, waits for the fail screen and then takes one of the ways on: retry,
// skip or the heads-up restart. The tests follow what each one leaves behind in the prefs, the
// reports, the ad calls and the level index. A changed manager id marks the reload.
class FailFlow : public ScreensScene {
protected:
    static constexpr const char* TwoLevels = R"({"levels":[{"borders":["B5","B6"]},{"borders":["B5","B6"]}]})";
    FailPanel& Panel() { return *Ui().failPanel; }
    // Loses the level's first stage and waits for the fail screen.
    void FailAndWait() {
        LoseStage();
        ASSERT_TRUE(InBorderState(BorderPhaseState::Fail));
        EXPECT_FALSE(Panel().IsShown());
        // The screen is still hidden after 58 frames and has to be there after 62, which holds its
        // delay from both sides.
        engine.Advance(58);  // 0.98 s
        EXPECT_FALSE(Panel().IsShown());
        engine.Advance(4);
        ASSERT_TRUE(Panel().IsShown());
    }
};

TEST_F(FailFlow, TheFailCountSurvivesAppRunsAndUnlocksTheSkip) {
    struct Step {
        int levelIndex, count;
        bool skip;
    };
    // The count belongs to one level: two fails at index 0 give 1 and 2, and the first fail at
    // index 1 starts again from 1. The skip is offered from the second fail on the same level.
    const Step steps[] = {{0, 1, false}, {0, 2, true}, {1, 1, false}, {1, 2, true}, {1, 3, true}};
    TempFolder folder;
    const auto file = folder.Path() / "prefs.db";
    for (const Step& step : steps) {
        // A new app run on the same data folder.
        engine.ActiveScene().Clear();
        GameData::DestroyInstance();
        // The store is opened anew from the same file in each turn, so the count can come only
        // from what the last turn wrote.
        auto prefs = eng::SqlitePrefsStore::Open(file);
        GameData::Configure(*prefs, sdk, {});
        StartLevel(TwoLevels, step.levelIndex);
        // Even with earlier fails in the file, the skip stays hidden until this attempt has
        // failed.
        EXPECT_FALSE(Panel().skipLevelButton->GetEntity().ActiveSelf());
        FailAndWait();
        EXPECT_EQ(Panel().GetFailCount(), step.count) << "level index " << step.levelIndex;
        EXPECT_EQ(Panel().skipLevelButton->GetEntity().ActiveSelf(), step.skip) << "level index " << step.levelIndex;
        // This key holds the index of the failed level and not the count: 0, 0, 1, 1, 1 over the
        // five steps.
        EXPECT_EQ(prefs->GetInt("KeyNumberLevelFail", 0), step.levelIndex);
        // The scene and the game data go before prefs closes at the end of the turn, so nothing of
        // this run is left to use it.
        engine.ActiveScene().Clear();
        GameData::DestroyInstance();
    }
    // Back to the fixture's own store, since the last file store is gone by now.
    GameData::Configure(store, sdk, {});
}

TEST_F(FailFlow, RetryRestartsOnceWithoutARestartReport) {
    StartLevel(TwoLevels);
    FailAndWait();
    const std::uint64_t before = Manager().InstanceId();
    Panel().btnRestart->OnClick.Invoke();
    // The second click comes before the reload and must add neither a second ad nor a second
    // restart.
    Panel().btnRestart->OnClick.Invoke();
    EXPECT_EQ(Interstitials("ad_interstitial_fail_retry"), 1);
    ASSERT_TRUE(Reloaded(before));
    EXPECT_EQ(Session().GetLevelIndex(), 0);
    EXPECT_TRUE(reports->empty());
}

TEST_F(FailFlow, AWatchedSkipReportsSkipThenRestartAndLoadsTheNextLevel) {
    StartLevel(TwoLevels);
    FailAndWait();
    LoseStage();  // nothing more happens to a decided attempt
    sdk.SetRewardedAvailable(true);
    RewardedButtonHandler& skip = *Panel().skipLevelButton;
    // One fail is not enough to offer the skip, so the button is shown by hand.
    skip.GetEntity().SetActive(true);
    const std::uint64_t before = Manager().InstanceId();
    skip.GetClickAction()();
    EXPECT_EQ(Calls("ShowRewarded", "ad_rewarded_skip_level_fail"), 1);
    engine.Advance(1);  // the ad closes
    ASSERT_TRUE(Reloaded(before));
    // Both reports name level 1, the one being left, although index 1 is loaded afterwards.
    EXPECT_EQ(*reports, (std::vector<std::string>{"skip 1", "restart 1"}));
    EXPECT_EQ(Session().GetLevelIndex(), 1);
}

TEST_F(FailFlow, AnUnwatchedSkipChangesNothing) {
    StartLevel(TwoLevels);
    FailAndWait();
    // The ad is shown but ends without its reward, so the skip must not be granted.
    sdk.SetRewardedResult(false);
    Panel().skipLevelButton->GetClickAction()();
    engine.Advance(1);
    // Extra frames give a late report or reload time to show itself.
    engine.Advance(30);
    EXPECT_TRUE(reports->empty());
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 0);
}

TEST_F(FailFlow, HudRestartAsksForItsInterstitialAndFadesInTheSameFrame) {
    // With the SDK that may show one, and with none to show it.
    for (bool withSdk : {true, false}) {
        StartLevel(TwoLevels);
        // The opening fade catches input at first; the tap below would not reach the button before
        // it lets go.
        engine.Advance(40);
        FadeManager& fade = *Manager().fadeManager;
        ASSERT_FALSE(fade.IsBlockingInput());
        const std::uint64_t before = Manager().InstanceId();
        // The SDK goes away only after the level has started, so the restart alone has to cope
        // without it. It is brought back at the end of the turn.
        if (!withSdk) HubkitApp::Shutdown();
        Tap(*Ui().btnRestart->GetEntity().GetComponent<eng::ui::RectTransform>());
        EXPECT_EQ(Interstitials("ad_interstitial_restart"), withSdk ? 1 : 0);
        EXPECT_TRUE(fade.IsBlockingInput());
        EXPECT_TRUE(fade.fadePanel->raycastTarget);
        ASSERT_TRUE(Reloaded(before));
        EXPECT_EQ(*reports, std::vector<std::string>{"restart 1"});
        // Each turn expects exactly one restart report, so the list is emptied between them.
        reports->clear();
        if (!withSdk) HubkitApp::Init(sdk);
    }
}

}  // namespace
}  // namespace game::test
