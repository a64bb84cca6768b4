/*
 * Drives the game manager through whole levels and checks the session, the camera, the balls and
 * the analytics calls after each step. Two table tests pin the ball arithmetic first; the scene
 * tests then rely on its results, such as 60 balls per big ball and a target of 0.8 of the
 * arriving balls. A level runs from drawing to falling balls to one outcome, and a win stores a
 * checkpoint that decides where the next load enters. Frames must be advanced by hand for glides,
 * bursts and fades to finish.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BigBall.h"
#include "game/level/BorderChunk.h"
#include "game/level/ChunkConnector.h"
#include "game/flow/GameCameraController.h"
#include "game/level/LassoChunk.h"
#include "game/ui/UIManager.h"
#include "tests/game/core/GameSceneFixture.h"

using namespace game;

TEST(GameManagerRules, BallBudgetAndTargets) {
    struct Sizing {
        int budget, bigBalls, perBigBall;
    };
    // The results fit a budget raised to at least 30, shared among the big balls and capped at 60
    // each: 240 for one gives 60, 240 for five gives 48, -10 for three gives 30 / 3 = 10, and 29
    // for one gives 30.
    for (Sizing s : {Sizing{240, 1, 60}, Sizing{240, 4, 60}, Sizing{240, 5, 48}, Sizing{240, 10, 24},
                     Sizing{-10, 3, 10}, Sizing{120, 2, 60}, Sizing{120, 3, 40}, Sizing{29, 1, 30}})
        EXPECT_EQ(GameManager::EvalSmallBallsPerBigBall(s.budget, s.bigBalls), s.perBigBall)
            << s.budget << " / " << s.bigBalls;
    struct Target {
        int extra;
        float multiplier;
        int arriving;
        float coeff;
        int target;
    };
    // The target is (extra + multiplier * arriving) * coeff with the fraction dropped: (8 + 2 *
    // 100) * 0.8 = 166.4 gives 166, and (5 + 1) * 0.85 = 5.1 gives 5.
    for (Target t : {Target{0, 1, 240, 0.8f, 192}, Target{8, 2, 100, 0.8f, 166}, Target{0, 1, 60, 0.8f, 48},
                     Target{0, 1, 0, 0.8f, 0}, Target{0, 2, 120, 0.8f, 192}, Target{5, 1, 1, 0.85f, 5}})
        EXPECT_EQ(GameManager::EvalBallsToWin(t.extra, t.multiplier, t.arriving, t.coeff), t.target)
            << t.extra << " + " << t.multiplier << " x " << t.arriving;
}

class GameManagerTest : public GameSceneFixture {
protected:
    static constexpr const char* ThreeStages = R"({"levels":[{"lasso":"L1","borders":["B1","B1"]}]})";
    static constexpr const char* BordersOnly = R"({"levels":[{"borders":["B1","B1","B1","B1"]}]})";

    // Returns the analytics calls in the order they were made. Searching backwards from position 0
    // can match only at the start of the name, so other SDK calls are left out.
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (const auto& call : sdk.GetCalls())
            if (call.name.rfind("Track", 0) == 0) out.push_back(call.Text());
        return out;
    }
};

TEST_F(GameManagerTest, LassoLevelStartsInLassoDrawWithItsBallsSized) {
    StartLevel(ThreeStages);
    SessionData& s = Session();
    EXPECT_TRUE(s.IsLassoPhaseState(LassoPhaseState::Draw));
    EXPECT_EQ(s.GetBigBallsOnStartAmount(), 1);
    EXPECT_EQ(BigBall::SmallBallsCapacity, 60);
    // The single big ball holds the capped 60 small balls, and 60 * 0.8 = 48.
    EXPECT_EQ(s.GetBallsToWinAmount(), 48);
    EXPECT_EQ(s.GetStageNumber(), 1);
    EXPECT_NEAR(Manager().camController->GetTransform().Position().y, 17.f, 1e-4f);
    EXPECT_EQ(systems.Physics().PositionIterations(), GameManager::LassoPositionIterations);
}

TEST_F(GameManagerTest, BorderOnlyLevelStartsDrawingWithThreeBigBallsWorthOfBalls) {
    StartLevel(BordersOnly);
    SessionData& s = Session();
    EXPECT_TRUE(s.IsBorderPhaseState(BorderPhaseState::Draw));
    EXPECT_EQ(s.GetCurrentChunkIndex(), 0);
    EXPECT_EQ(s.GetLevelLinesCount(), 1);
    // With no lasso phase to supply balls, the level creates 3 * 60 = 180 of them, and the target
    // below is 180 * 0.8 = 144.
    EXPECT_EQ(Manager().GetBallsManager()->GetActiveBallsAmount(), 180);
    EXPECT_EQ(s.GetBallsToWinAmount(), 144);
    EXPECT_NEAR(Manager().camController->GetTransform().Position().y, 12.f, 1e-4f);
    EXPECT_EQ(systems.Physics().PositionIterations(), GameManager::BorderPositionIterations);
    // The balls wait above the chunk, on its entry side, inside the connector's mouth.
    const float chunkY = Level().GetChunkInfo(0).GetBorderChunk()->GetTransform().Position().y;
    for (const auto& ball : Manager().GetBallsManager()->GetActiveBalls()) {
        // Half a unit of slack is allowed below the spawn height, since a frame has already run
        // and the balls may have settled a little.
        EXPECT_GE(ball->GetTransform().Position().y, chunkY + 42.f - 0.5f);
        EXPECT_NEAR(ball->GetTransform().Position().x, 0.f, 7.f);
    }
}

TEST_F(GameManagerTest, PhaseMachineRunsForwardAndTheFirstOutcomeWins) {
    StartLevel(BordersOnly);
    SessionData& s = Session();
    std::vector<std::string> events;
    auto a = s.OnGameStateChanged.Subscribe([&](GameState) { events.push_back("game"); });
    auto b = s.OnBorderPhaseStateChanged.Subscribe([&](BorderPhaseState st) {
        events.push_back("border " + std::to_string(static_cast<int>(st)));
    });
    auto c = s.OnStateChanged.Subscribe([&] { events.push_back("state"); });

    // Outcomes before the balls fall are ignored.
    Manager().OnBorderChunkWinConditionReached();
    Manager().OnBorderFailConditionReached({game::FailReason::TooFewBalls, 3, 10});
    EXPECT_TRUE(s.IsBorderPhaseState(BorderPhaseState::Draw));

    s.ReduceLineCount();  // the budget of 1 is spent: the latch goes and the balls fall
    EXPECT_TRUE(s.IsBorderPhaseState(BorderPhaseState::BallsFalling));
    EXPECT_FALSE(Level().GetChunkInfo(0).GetConnectorIn()->HasBallLatch());

    // Drops the calls made while loading, so that the list checked below holds only what the
    // failure sends.
    sdk.ClearCalls();
    Manager().OnBorderFailConditionReached({game::FailReason::TooFewBalls, 3, 10});
    // The state is already Fail, so this repeat and the late win must change nothing: a second
    // pair of reports or a Success event would show up in the lists below.
    Manager().OnBorderFailConditionReached({game::FailReason::TooFewBalls, 3, 10});
    Manager().OnBorderChunkWinConditionReached();
    EXPECT_TRUE(s.IsBorderPhaseState(BorderPhaseState::Fail));
    EXPECT_TRUE(Manager().GetUiManager()->IsFailPanelShown());
    EXPECT_EQ(Reports(), (std::vector<std::string>{"TrackChunkFailed()", "TrackLevelFailed(1, 0)"}));
    // Border 1 is BallsFalling and border 2 is Fail. Each is announced before the general state
    // event, the game state itself never changes, and the early outcomes leave no trace.
    EXPECT_EQ(events, (std::vector<std::string>{"border 1", "state", "border 2", "state"}));
}

TEST_F(GameManagerTest, WinningAStageStoresTheCheckpointAndTheCameraBringsTheNextStage) {
    StartLevel(BordersOnly);
    SessionData& s = Session();
    s.ReduceLineCount();
    Manager().OnBorderChunkWinConditionReached();
    EXPECT_TRUE(s.IsBorderPhaseState(BorderPhaseState::Success));
    // The checkpoint is a zero-based stage index and is stored at the moment of the win, while the
    // stage number shown to the player counts from one and so reads 2.
    EXPECT_EQ(GameData::Inst().GetStageIndexToStartLevel(), 1);
    EXPECT_EQ(s.GetStageNumber(), 2);
    EXPECT_EQ(s.GetCurrentChunkIndex(), 0);  // until the camera arrives
    engine.Advance(130);                      // the 2 s glide
    EXPECT_EQ(s.GetCurrentChunkIndex(), 1);
    EXPECT_TRUE(s.IsBorderPhaseState(BorderPhaseState::Draw));
    // The start height of 12 less one chunk spacing of 50, the same -38 that EvalNextBorderStageY
    // gives when leaving stage 0 without a lasso.
    EXPECT_NEAR(Manager().camController->GetTransform().Position().y, -38.f, 1e-3f);
}

TEST_F(GameManagerTest, TheCheckpointChoosesTheEntry) {
    // Lasso level, resumed at stage 1, without the immediate transfer: the big balls burst in place.
    StartLevel(ThreeStages, 0, 1);
    EXPECT_TRUE(Session().IsLassoPhaseState(LassoPhaseState::Success));
    EXPECT_EQ(Session().GetStageNumber(), 2);
    engine.Advance(40);  // the big ball swells for 0.5 s, then bursts
    EXPECT_EQ(Manager().GetBallsManager()->GetActiveBallsAmount(), 60);
    engine.Advance(160);  // 1 s delay, 2 s glide
    EXPECT_EQ(Session().GetCurrentChunkIndex(), 1);
    EXPECT_TRUE(Session().IsBorderPhaseState(BorderPhaseState::Draw));

    // With the immediate transfer the balls are created above border chunk 1 and the camera jumps there.
    sdk.EditGameConfig().immediateTransferToSecondPart = 1;
    StartLevel(ThreeStages, 0, 1);
    EXPECT_EQ(Session().GetCurrentChunkIndex(), 1);
    EXPECT_TRUE(Session().IsBorderPhaseState(BorderPhaseState::Draw));
    EXPECT_EQ(Manager().GetBallsManager()->GetActiveBallsAmount(), 60);
    EXPECT_NEAR(Manager().camController->GetTransform().Position().y, -31.f, 1e-3f);
    EXPECT_EQ(Session().GetBallsToWinAmount(), 48);

    // A border-only level resumed at chunk 3 reports stages 1 to 3 as passed.
    StartLevel(BordersOnly, 0, 3);
    EXPECT_EQ(Session().GetCurrentChunkIndex(), 3);
    EXPECT_EQ(Session().GetStageNumber(), 4);
    // StartLevel clears the recorded calls before loading, so this is the whole sequence of one
    // load: the first stage opens, the three skipped stages are completed in order, then stage 4
    // opens under the label 1_4.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"TrackLevelStarted(1)", "TrackChunkStarted(1_1, 1)",
                                                   "TrackChunkCompleted(1)", "TrackChunkCompleted(2)",
                                                   "TrackChunkCompleted(3)", "TrackChunkStarted(1_4, 4)",
                                                   "TrackApplicationLoaded()"}));
    EXPECT_TRUE(Level().GetChunkInfo(3).GetConnectorIn()->safeTopColliders->ActiveSelf());
    // The connector above the resumed chunk counts all 180 balls as collected although none fell
    // through it, and the target of 144 matches 0.8 of that number.
    EXPECT_EQ(Level().GetChunkInfo(2).GetConnectorOut()->GetBallsCollected(), 180);
    EXPECT_EQ(Session().GetBallsToWinAmount(), 144);
}

TEST_F(GameManagerTest, RestartAndSkipReloadTheScene) {
    StartLevel(BordersOnly);
    // The instance id tells the old manager from the new one; Manager() looks up the current
    // instance on each call, so the same expression reads another object after the reload.
    const auto first = Manager().GetEntity().InstanceId();
    Manager().Restart(true);
    EXPECT_EQ(Manager().GetEntity().InstanceId(), first);  // the fade runs first
    engine.Advance(40);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(Manager().GetEntity().InstanceId(), first);
    // One call comes from StartLevel and one from the restart.
    EXPECT_EQ(sdk.CountCalls("TrackLevelStarted"), 2);

    sdk.ClearCalls();
    Manager().SkipLevel();
    Manager().SkipLevel();  // the attempt is closed already
    engine.Advance(40);
    // The list has a single entry, so level index 1 lies past its end and plays entry 0 again,
    // while the reports call it level 2. One step forward, not two, shows that the second skip was
    // ignored.
    EXPECT_EQ(GameData::Inst().GetCurrentLevelIndex(), 1);
    EXPECT_EQ(Session().GetLevelIndex(), 1);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"TrackLevelFailed(1, 0)", "TrackLevelStarted(2)",
                                                   "TrackChunkStarted(2_1, 1)"}));
}
