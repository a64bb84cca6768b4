#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/level/BorderChunkIntermediateResultController.h"
#include "game/level/ChunkConnector.h"
#include "game/ui/UIManager.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

// Stage 1 of a two-stage level (B5 then B6), decided by the connector between them.
class IntermediateResult : public LevelPlayScene {
protected:
    void SetUp() override { StartLevel(TwoStages); }
    void SolveFirstStage() {
        Stroke({{1.7f, 18.2f}, {9.8f, 14}});
        Stroke({{11.1f, 11}, {-7.8f, 0.6f}});
    }
    ChunkConnector& Connector() { return *Session().GetCurrentChunkInfo().GetConnectorOut(); }
    bool Failed() { return InBorderState(BorderPhaseState::Fail); }
};

TEST_F(IntermediateResult, EnoughBallsInTheConnectorWinTheStageAndTheNextBegins) {
    ASSERT_NE(Manager().GetActiveChunkResultController(), nullptr);
    SolveFirstStage();
    ASSERT_TRUE(InBorderState(BorderPhaseState::BallsFalling));
    const int target = Session().GetBallsToWinAmount();
    ChunkConnector& connector = Connector();
    ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Success); }));
    EXPECT_GE(connector.GetBallsCollected(), target);
    EXPECT_EQ(GameData::Inst().GetStageIndexToStartLevel(), 1);

    ASSERT_TRUE(RunUntil([&] { return Session().GetCurrentChunkIndex() == 1; }, 600));
    EXPECT_TRUE(InBorderState(BorderPhaseState::Draw));
    EXPECT_EQ(Session().GetLevelLinesCount(), 3);
    // The next target follows the balls the connector holds when the stage begins.
    EXPECT_EQ(Session().GetBallsToWinAmount(), static_cast<int>(connector.GetBallsCollected() * 0.8f));
    EXPECT_EQ(Manager().GetActiveChunkResultController(), nullptr);  // the last stage has none
}

TEST_F(IntermediateResult, LosingTooManyBallsFailsAtOnce) {
    SolveFirstStage();
    engine.Advance(1);
    const int target = Session().GetBallsToWinAmount();
    std::vector<SmallBall*> doomed;
    for (const auto& ball : Manager().GetBallsManager()->GetActiveBalls())
        if (ball) doomed.push_back(ball.Get());
    ASSERT_GT(static_cast<int>(doomed.size()), target);
    doomed.resize(doomed.size() - static_cast<std::size_t>(target) + 1);  // one short of the target stays
    for (SmallBall* ball : doomed) Manager().GetBallsManager()->DestroyBall(*ball);
    engine.Advance(1);
    EXPECT_TRUE(Failed());
    EXPECT_TRUE(Manager().GetUiManager()->IsFailPanelShown());
}

TEST_F(IntermediateResult, BallsLyingStillShortOfTheTargetFailAfterThreeSeconds) {
    // The first bridge only: every ball ends in the bin beside the exit.
    Stroke({{1.7f, 18.2f}, {9.8f, 13.4f}});
    Stroke({{-2, -9}, {1, -9}});
    ASSERT_TRUE(InBorderState(BorderPhaseState::BallsFalling));
    ASSERT_TRUE(RunUntil([&] { return Failed(); }));
    EXPECT_LT(Connector().GetBallsCollected(), Session().GetBallsToWinAmount());
    EXPECT_GT(Manager().GetBallsManager()->GetActiveBallsAmount(), 0);
}

}  // namespace
}  // namespace game::test
