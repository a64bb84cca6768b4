// A stage whose balls all lie still short of the target shows the fail screen within a few seconds of the
// last ball coming to rest (3 s of settled time), not long after.
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Body.h"
#include "game/ui/UIManager.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

class StillStageFail : public LevelPlayScene {
protected:
    // Frames from the last frame any ball moved visibly until the fail screen shows; -1 when it never does.
    int FramesFromRestToFailScreen() {
        int lastMoving = 0;
        for (int frame = 1; frame <= 3600; ++frame) {
            engine.Advance(1);
            for (const auto& ref : Manager().GetBallsManager()->GetActiveBalls())
                if (const SmallBall* ball = ref.Get(); ball && ball->GetBody() &&
                                                       ball->GetBody()->Velocity().LengthSquared() > 0.25f * 0.25f)
                    lastMoving = frame;
            if (Manager().GetUiManager()->IsFailPanelShown()) return frame - lastMoving;
        }
        return -1;
    }
};

TEST_F(StillStageFail, BallsInTheBinOfAMiddleStage) {
    StartLevel(TwoStages);
    Stroke({{1.7f, 18.2f}, {9.8f, 13.4f}});
    Stroke({{-2, -9}, {1, -9}});
    ASSERT_TRUE(InBorderState(BorderPhaseState::BallsFalling));
    const int frames = FramesFromRestToFailScreen();
    EXPECT_GE(frames, 2 * 60);  // settled counts from 1 unit/s, a little before the last visible motion
    EXPECT_LE(frames, 5 * 60);
}

TEST_F(StillStageFail, BallsCaughtRattlingByTheMagnetDoNotKeepTheStageAlive) {
    eng::Rng::SetGlobalSeed(0);
    StartLevel(R"({"levels":[{"borders":["B20"]}]})");
    ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Draw); }, 300));
    Session().SetLevelLinesCount(0);  // released without a line: the magnet holds a few balls by the chimneys
    ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::BallsFalling); }, 300));
    int frame = 0, lastFast = 0;
    for (; frame < 30 * 60 && !Manager().GetUiManager()->IsFailPanelShown(); ++frame) {
        engine.Advance(1);
        for (const auto& ref : Manager().GetBallsManager()->GetActiveBalls())
            if (const SmallBall* ball = ref.Get(); ball && ball->GetBody() &&
                                                   ball->GetBody()->Velocity().LengthSquared() > 1.f &&
                                                   ball->GetBody()->Position().y > -10.f)
                lastFast = frame;
    }
    ASSERT_TRUE(Manager().GetUiManager()->IsFailPanelShown());
    EXPECT_LT(frame, 15 * 60);
    EXPECT_GT(lastFast, frame - 60);  // still rattling faster than 1 unit/s in the last second
}

}  // namespace
}  // namespace game::test
