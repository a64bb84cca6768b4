// The plain win and fail screens and the heads-up restart on real levels: the ad placements, the level
// index and the scene reload that each button leads to.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/ui/FailPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinPanel.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

// The tests press the screens' buttons by invoking their OnClick directly, then step the engine
// frame by frame and look at what followed. Ads and tracking are read from the calls the test SDK
// has recorded. A reload is recognised by a new GameManager instance id, so a test reads the id
// before the press and hands it to Reloaded afterwards.
class Panels : public LevelPlayScene {
protected:
    UIManager& Ui() { return *Manager().GetUiManager(); }
    int Interstitials(const std::string& placement) {
        int n = 0;
        // A call counts only if the placement is its sole argument, so the same ad shown from
        // another placement adds nothing.
        for (const auto& call : sdk.GetCalls())
            if (call.name == "ShowInterstitial" && call.args == std::vector<std::string>{placement}) ++n;
        return n;
    }
    // Runs until the scene has been reloaded with a new game manager.
    bool Reloaded(std::uint64_t before) {
        return RunUntil(
            [&] {
                // The instance is fetched anew on each check, because the old manager goes with
                // its scene and there may be none for a while. The id is compared rather than the
                // pointer, as a new manager could land on the same address.
                GameManager* now = GameManager::Instance();
                return now && now->InstanceId() != before && now->Started();
            },
            240);
    }
};

TEST_F(Panels, HudRestartShowsTheRestartInterstitialAndReloadsOnce) {
    StartLevel(Hinge);
    const std::uint64_t before = Manager().InstanceId();
    // Four taps, three frames apart: the later ones arrive while the first restart is under way
    // and must add neither an ad nor a tracked failure.
    for (int tap = 0; tap < 4; ++tap) {
        Ui().btnRestart->OnClick.Invoke();
        engine.Advance(3);
    }
    EXPECT_EQ(Interstitials("ad_interstitial_restart"), 1);
    EXPECT_EQ(sdk.CountCalls("TrackLevelFailed"), 1);
    ASSERT_TRUE(Reloaded(before));
    EXPECT_EQ(Session().GetLevelIndex(), 0);
}

TEST_F(Panels, FailPanelOpensAfterASecondAndRetriesOnce) {
    StartLevel(TwoStages);
    Session().SetLevelLinesCount(0);
    std::vector<SmallBall*> balls;
    // The pointers are copied out first, so that DestroyBall never works on the list this loop is
    // walking.
    for (const auto& ball : Manager().GetBallsManager()->GetActiveBalls())
        if (ball) balls.push_back(ball.Get());
    for (SmallBall* ball : balls) Manager().GetBallsManager()->DestroyBall(*ball);
    // One frame is enough for the Fail state but not for the panel. The 62 frames after it make
    // 63, just over a second at 60 frames a second.
    engine.Advance(1);
    ASSERT_TRUE(InBorderState(BorderPhaseState::Fail));
    FailPanel& panel = *Ui().failPanel;
    EXPECT_FALSE(panel.IsShown());
    engine.Advance(62);
    ASSERT_TRUE(panel.IsShown());

    const std::uint64_t before = Manager().InstanceId();
    panel.btnRestart->OnClick.Invoke();
    // No frame runs between the two presses, so the second must be ignored at once and not merely
    // after the reload begins.
    panel.btnRestart->OnClick.Invoke();
    EXPECT_EQ(Interstitials("ad_interstitial_fail_retry"), 1);
    ASSERT_TRUE(Reloaded(before));
    EXPECT_EQ(Session().GetLevelIndex(), 0);
}

TEST_F(Panels, WinStoresTheStarsAndNextLoadsTheFollowingLevel) {
    StartLevel(R"({"levels":[{"borders":["B4"]},{"borders":["B2"]}]})");
    Stroke({{-1.7f, 19.5f}, {4.5f, 17.2f}});
    ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Success); }));
    // The saved index has moved on by the time of Success, before Next is pressed; the session's
    // own index is checked only after the reload.
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 1);
    WinPanel& panel = *Ui().winPanel;
    engine.Advance(1);
    ASSERT_TRUE(panel.IsShown());
    EXPECT_GT(panel.GetDeltaStars(), 0);

    const std::uint64_t before = Manager().InstanceId();
    panel.btnNext->OnClick.Invoke();
    panel.btnNext->OnClick.Invoke();
    ASSERT_TRUE(Reloaded(before));  // after the stars have flown
    EXPECT_EQ(Interstitials("ad_interstitial_win_next"), 1);
    EXPECT_EQ(Session().GetLevelIndex(), 1);
}

TEST_F(Panels, RestartAndSkipDuringTheWinCelebrationKeepTheWin) {
    StartLevel(R"({"levels":[{"borders":["B4"]},{"borders":["B2"]}]})");
    Stroke({{-1.7f, 19.5f}, {4.5f, 17.2f}});
    // This stops as soon as the result is settled, which comes before the Success state, so the
    // presses below fall in between.
    ASSERT_TRUE(RunUntil([&] { return Manager().IsAttemptDecided(); }));
    ASSERT_TRUE(InBorderState(BorderPhaseState::BallsFalling));  // the celebration is still running
    // Earlier calls are dropped, so the one TrackLevelCompleted expected below has to be sent
    // after the two presses.
    sdk.ClearCalls();
    Ui().btnRestart->OnClick.Invoke();
    Manager().SkipLevel();
    ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Success); }));
    EXPECT_EQ(Interstitials("ad_interstitial_restart"), 0);
    EXPECT_EQ(sdk.CountCalls("TrackLevelFailed"), 0);
    EXPECT_EQ(sdk.CountCalls("TrackLevelCompleted"), 1);
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 1);
    // The stars are stored under index 0, the level just won, although the current index is
    // already 1.
    EXPECT_GT(GameData::Inst().GetLevelStarsData().GetLevelStars(0), 0);
}

TEST_F(Panels, FailPanelTellsWhyTheStageWasLost) {
    StartLevel(TwoStages);
    Session().SetLevelLinesCount(0);
    std::vector<SmallBall*> balls;
    for (const auto& ball : Manager().GetBallsManager()->GetActiveBalls())
        if (ball) balls.push_back(ball.Get());
    for (SmallBall* ball : balls) Manager().GetBallsManager()->DestroyBall(*ball);
    engine.Advance(63);
    ASSERT_TRUE(Ui().failPanel->IsShown());
    const LevelFailure& failure = Session().GetLevelFailure();
    EXPECT_EQ(failure.reason, FailReason::TooFewBalls);
    EXPECT_EQ(failure.ballsReached, 0);
    EXPECT_EQ(failure.ballsNeeded, Session().GetBallsToWinAmount());
    // The label must carry the same numbers as the failure record: with 5 balls needed, it has to
    // contain "0 of 5".
    EXPECT_NE(Ui().failPanel->labelReason->text.find("0 of " + std::to_string(failure.ballsNeeded)),
              std::string::npos);
}

}  // namespace
}  // namespace game::test
