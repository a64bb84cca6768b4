// A stage whose balls all lie still short of the target shows the fail screen within a few seconds of the
// last ball coming to rest (3 s of settled time), not long after; balls that keep moving but go nowhere
// (caught, carried to and fro, juggled) do not keep it alive either.
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Body.h"
#include "game/ui/UIManager.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

// A cradle that rides up and down for ever, like an endlessly moving platform.
class Lift : public eng::Component {
public:
    void PhysicsStep(float dt) override {
        _seconds += dt;
        const bool up = static_cast<int>(_seconds / 1.2f) % 2 == 0;
        GetComponent<eng::phys::Body>()->SetVelocity({0, up ? 2.5f : -2.5f});
    }

private:
    float _seconds = 0;
};

class StillStageFail : public LevelPlayScene {
protected:
    bool ReleaseWithoutLines() {
        if (!RunUntil([&] { return InBorderState(BorderPhaseState::Draw); }, 300)) return false;
        Session().SetLevelLinesCount(0);
        return RunUntil([&] { return InBorderState(BorderPhaseState::BallsFalling); }, 300);
    }
    // Frames until the fail screen shows (at most the limit) and the last of them a ball above the stage's
    // floor moved faster than 1 unit/s.
    std::pair<int, int> FramesToFailScreenAndLastFast(int limit) {
        int frame = 0, lastFast = 0;
        for (; frame < limit && !Manager().GetUiManager()->IsFailPanelShown(); ++frame) {
            engine.Advance(1);
            for (const auto& ref : Manager().GetBallsManager()->GetActiveBalls())
                if (const SmallBall* ball = ref.Get(); ball && ball->GetBody() &&
                                                       ball->GetBody()->Velocity().LengthSquared() > 1.f &&
                                                       ball->GetBody()->Position().y > -10.f)
                    lastFast = frame;
        }
        return {frame, lastFast};
    }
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
    ASSERT_TRUE(ReleaseWithoutLines());  // released without a line: the magnet holds a few balls by the chimneys
    const auto [frame, lastFast] = FramesToFailScreenAndLastFast(30 * 60);
    ASSERT_TRUE(Manager().GetUiManager()->IsFailPanelShown());
    EXPECT_LT(frame, 15 * 60);
    EXPECT_GT(lastFast, frame - 60);  // still rattling faster than 1 unit/s in the last second
}

TEST_F(StillStageFail, ABallJuggledByTheSpinningWheelDoesNotKeepTheStageAlive) {
    eng::Rng::SetGlobalSeed(0);
    StartLevel(R"({"levels":[{"borders":["B21"]}]})");
    ASSERT_TRUE(ReleaseWithoutLines());  // a ball ends up tossed up and down by the wheel against the wall
    const auto [frame, lastFast] = FramesToFailScreenAndLastFast(40 * 60);
    ASSERT_TRUE(Manager().GetUiManager()->IsFailPanelShown());
    EXPECT_GT(lastFast, frame - 60);
}

TEST_F(StillStageFail, ABallRidingAnEndlessLiftDoesNotKeepTheStageAlive) {
    StartLevel(Hinge);
    ASSERT_TRUE(ReleaseWithoutLines());
    // One of the stage's balls in a cradle that rides up and down beside the stage.
    const eng::Vec2 at = Session().GetCurrentChunkInfo().GetBorderChunk()->GetTransform().Position().XY() +
                         eng::Vec2{60, 10};
    eng::Entity& lift = engine.ActiveScene().CreateEntity("Lift");
    lift.GetTransform().SetPosition({at, 0});
    lift.AddComponent<eng::phys::Body>().SetBodyType(eng::phys::BodyType::Kinematic);
    for (const auto& [offset, size] : {std::pair{eng::Vec2{0, -0.7f}, eng::Vec2{2, 0.4f}},
                                       std::pair{eng::Vec2{-1, 0}, eng::Vec2{0.4f, 1.8f}},
                                       std::pair{eng::Vec2{1, 0}, eng::Vec2{0.4f, 1.8f}}}) {
        auto& side = lift.AddComponent<eng::phys::BoxCollider>();
        side.SetSize(size);
        side.SetOffset(offset);
    }
    lift.AddComponent<Lift>();
    SmallBall* rider = Manager().GetBallsManager()->GetActiveBalls().front().Get();
    ASSERT_NE(rider, nullptr);
    rider->GetBody()->SetPosition(at);
    rider->GetBody()->SetVelocity({0, 0});
    const auto [frame, lastFast] = FramesToFailScreenAndLastFast(40 * 60);
    ASSERT_TRUE(Manager().GetUiManager()->IsFailPanelShown());
    EXPECT_GT(lastFast, frame - 60) << "the rider still moves at the fail";
    EXPECT_LT(eng::Distance(rider->GetBody()->Position(), at), 4.f) << "the rider stayed in its cradle";
}

}  // namespace
}  // namespace game::test
