/*
 * Checks when the latch holding back the balls is released: as soon as the line budget reaches
 * zero, whether by drawing or by a direct change. The phase changes at once, but the tests advance
 * a frame before they expect the latch reference to be empty.
 */
#include "game/level/ChunkConnector.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

using Latch = LevelPlayScene;

TEST_F(Latch, OpensWhenTheLastLineOfTheBudgetIsDrawn) {
    StartLevel(TwoLines);
    ChunkConnector* connector = Session().GetCurrentChunkInfo().GetConnectorIn();
    ASSERT_NE(connector, nullptr);
    ASSERT_TRUE(connector->ballsLatch);
    ASSERT_EQ(Session().GetLevelLinesCount(), 2);

    Stroke({{-11.1f, 16}, {5.8f, 7.1f}});
    engine.Advance(1);
    // The first stroke takes the budget from 2 to 1, which must not release anything.
    EXPECT_EQ(Session().GetLevelLinesCount(), 1);
    EXPECT_TRUE(InBorderState(BorderPhaseState::Draw));
    EXPECT_TRUE(connector->ballsLatch);

    Stroke({{11.1f, 6}, {1.7f, 0.9f}});
    EXPECT_EQ(Session().GetLevelLinesCount(), 0);
    EXPECT_TRUE(InBorderState(BorderPhaseState::BallsFalling));
    engine.Advance(1);
    EXPECT_FALSE(connector->ballsLatch);
}

TEST_F(Latch, OpensWhenTheBudgetIsSetToZeroAnyOtherWay) {
    StartLevel(Hinge);
    ChunkConnector* connector = Session().GetCurrentChunkInfo().GetConnectorIn();
    ASSERT_TRUE(connector && connector->ballsLatch);
    Session().SetLevelLinesCount(0);
    EXPECT_TRUE(InBorderState(BorderPhaseState::BallsFalling));
    engine.Advance(1);
    EXPECT_FALSE(connector->ballsLatch);
}

TEST_F(Latch, StaysWhileATapChargesNothing) {
    StartLevel(Hinge);
    // One point is a tap, not a line, so it costs nothing from the budget of 1.
    Stroke({{-6, 5}});
    engine.Advance(1);
    EXPECT_EQ(Session().GetLevelLinesCount(), 1);
    EXPECT_TRUE(InBorderState(BorderPhaseState::Draw));
    EXPECT_TRUE(Session().GetCurrentChunkInfo().GetConnectorIn()->ballsLatch);
}

}  // namespace
}  // namespace game::test
