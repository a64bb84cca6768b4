/*
 * Plays a level in each test and watches how the falling balls lead to a win or a loss. The win
 * tests go through Play, which sets the longest wait for the win screen, starts the level, draws
 * one stroke and checks that the balls are falling. RunUntil then advances the game until a
 * condition holds. The predicates read live session and finish state, so they make sense only once
 * the level has started.
 */
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/finish/FinishTrigger.h"
#include "game/ui/UIManager.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

// The last stage of a one-stage level (B4), decided by its finish.
class LevelResult : public LevelPlayScene {
protected:
    void Play(float winScreenMaxDelay) {
        // The delay is written before StartLevel so that it is in place from the level's first
        // frame.
        sdk.EditGameConfig().winScreenMaxDelay = winScreenMaxDelay;
        StartLevel(Hinge);
        Stroke({{-1.7f, 19.5f}, {4.5f, 17.2f}});
        ASSERT_TRUE(InBorderState(BorderPhaseState::BallsFalling));
    }
    FinishTrigger& Finish() { return *Level().GetFinishTrigger(); }
    bool TargetReached() { return Finish().GetCollectedCount() >= Session().GetBallsToWinAmount(); }
    bool Won() { return InBorderState(BorderPhaseState::Success); }
    bool AnyBallMoving() {
        // Balls more than 10 units under the finish are left out, so one that missed and keeps
        // dropping cannot count as movement for ever.
        const float floor = Finish().GetTransform().Position().y - 10;
        for (const auto& ball : Manager().GetBallsManager()->GetActiveBalls())
            if (ball && ball->GetBody() && ball->GetBody()->Position().y > floor &&
                ball->GetBody()->Velocity().LengthSquared() > 1)
                return true;
        return false;
    }
};

TEST_F(LevelResult, PhysicsSpeedsUpFromTheTargetUntilTheWinThenEasesBack) {
    Play(1.0f);
    ASSERT_TRUE(RunUntil([&] { return TargetReached(); }));
    EXPECT_FALSE(Won());
    EXPECT_LT(Session().GetPhysicsDeltaTimeRate(), 1.1f);  // the speed-up begins on this frame
    engine.Advance(15);
    EXPECT_GT(Session().GetPhysicsDeltaTimeRate(), 1.f);
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 120));
    EXPECT_TRUE(Manager().GetUiManager()->IsWinPanelShown());
    EXPECT_TRUE(RunUntil([&] { return Session().GetPhysicsDeltaTimeRate() == 1.f; }, 40));
}

TEST_F(LevelResult, WinComesAfterWinScreenMaxDelayWhileBallsStillMove) {
    Play(0.25f);
    ASSERT_TRUE(RunUntil([&] { return TargetReached(); }));
    ASSERT_TRUE(AnyBallMoving());
    int frames = 0;
    // The counter grows only on checks where the win has not come, so it ends up as the wait in
    // frames; the second condition stops the loop after 60 without a win.
    ASSERT_TRUE(RunUntil([&] { return Won() || ++frames > 60; }, 61));
    EXPECT_TRUE(Won());
    EXPECT_NEAR(frames, 15, 2);  // 0.25 s of frames counted from the target
}

TEST_F(LevelResult, WinComesOnceTheBallsSettleWhenTheDelayIsLong) {
    Play(1000.f);
    ASSERT_TRUE(RunUntil([&] { return TargetReached(); }));
    ASSERT_TRUE(RunUntil([&] { return Won(); }));
    EXPECT_FALSE(AnyBallMoving());
}

TEST_F(LevelResult, BallsLyingStillShortOfTheTargetFailTheLevel) {
    StartLevel(Hinge);
    Stroke({{-8, -9}, {-5, -9}});  // wasted in the bin: the balls drop through the gap
    ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Fail); }));
    EXPECT_LT(Finish().GetCollectedCount(), Session().GetBallsToWinAmount());
    EXPECT_TRUE(Manager().GetUiManager()->IsFailPanelShown());
}

}  // namespace
}  // namespace game::test
