/*
 * Feeds pointer events to the lasso drawing surface one frame at a time and checks the path, the
 * pin and the session phase that result. Each test loads a chunk first, because the draw
 * controller can be reached only after that. Tests that depend on the start point switch install
 * their config before loading, and the fixture removes it again at the end.
 */
#include "tests/game/lasso/LassoScene.h"

#include "game/lasso/LassoStartPoint.h"
#include "game/services/RemoteConfig.h"
#include "sdk/HubkitGameConfig.h"

namespace game::test {
namespace {

using Phase = eng::input::PointerEvent::Phase;

class LassoDrawing : public LassoScene {
protected:
    LassoDrawController* Draw() { return draw; }
    const std::vector<eng::Vec2>& Path() { return Draw()->GetDrawLogic()->GetPath(); }
    void Step(Phase phase, eng::Vec2 p) {
        Send(phase, p);
        Frames(1);
    }
    // The override points at the config member below. This body runs before the members are
    // destroyed, so the global pointer is cleared while the config still exists.
    ~LassoDrawing() override { RemoteConfig::Override(nullptr); }
    sdk::HubkitGameConfig config;
};

TEST_F(LassoDrawing, StrokeIsResampledAtTheSpacingWithTheRemainderCarried) {
    Load("L1");
    Step(Phase::Down, {0, 30});
    ASSERT_EQ(Path().size(), 1u);
    Step(Phase::Move, {3.5f, 30});  // a jump of 3.5 adds three points
    ASSERT_EQ(Path().size(), 4u);
    EXPECT_NEAR(Path()[3].x, 3, 1e-5f);
    Step(Phase::Move, {4.0f, 30});  // 1.0 from the last point: not more than the spacing
    EXPECT_EQ(Path().size(), 4u);
    Step(Phase::Move, {4.1f, 30});
    // 4.1 lies 1.1 past the last point at x = 3, which is enough for one more point.
    EXPECT_EQ(Path().size(), 5u);
}

TEST_F(LassoDrawing, FinishedLoopEndsAtItsStartAndHidesTheSurface) {
    Load("L1");
    DrawCircle({-7, 30}, 3, false);
    ASSERT_EQ(outcomes.squeeze, 1);
    const auto& path = Path();
    EXPECT_LE(eng::Distance(path.back(), path.front()), 0.05f);
    EXPECT_FALSE(drawSurface->ActiveSelf());
    // The raycaster returns null for an inactive surface, so this stroke cannot start a second
    // loop.
    DrawCircle({7, 30}, 3, false);  // reaches nothing now
    EXPECT_EQ(outcomes.squeeze, 1);
}

TEST_F(LassoDrawing, TapIsDiscardedAndItsPinRemoved) {
    Load("L1");
    Step(Phase::Down, {0, 30});
    EXPECT_NE(Draw()->GetPlacedPin(), nullptr);
    Step(Phase::Up, {0, 30});
    EXPECT_EQ(Draw()->GetPlacedPin(), nullptr);
    EXPECT_TRUE(Path().empty());
    EXPECT_EQ(session.GetLassoPhaseState(), LassoPhaseState::Draw);
}

TEST_F(LassoDrawing, StartPointSwitchDecidesWhereTheLoopStarts) {
    config.lassoStartPointEnabled = 0;
    // Installed before Load, so the chunk is set up with the switch already in place.
    RemoteConfig::Override(&config);
    Load("L1");
    EXPECT_FALSE(level->GetLassoChunk()->GetStartPoint()->GetEntity().ActiveSelf());
    Step(Phase::Down, {-7, 27});
    EXPECT_EQ(Path().front(), (eng::Vec2{-7, 27}));
    EXPECT_NE(Draw()->GetPlacedPin(), nullptr);
}

TEST_F(LassoDrawing, WithTheStartPointTheLoopStartsThere) {
    config.lassoStartPointEnabled = 1;
    RemoteConfig::Override(&config);
    Load("L1");
    LassoStartPoint* sp = level->GetLassoChunk()->GetStartPoint();
    ASSERT_TRUE(sp->GetEntity().ActiveSelf());
    // A loop of 9 spacings drawn from the start point: 10 points, accepted.
    const eng::Vec2 s = sp->GetPosition().XY();
    Step(Phase::Down, s);
    EXPECT_EQ(Path().front(), s);
    // With the start point active no pin is put down; compare the free start in the test above.
    EXPECT_EQ(Draw()->GetPlacedPin(), nullptr);
    Step(Phase::Move, s + eng::Vec2{9.5f, 0});
    ASSERT_EQ(Path().size(), 10u);
    Step(Phase::Up, s + eng::Vec2{9.5f, 0});
    EXPECT_EQ(outcomes.squeeze, 1);
}

}  // namespace
}  // namespace game::test
