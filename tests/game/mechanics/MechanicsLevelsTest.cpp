// Mechanics in the chunks of the levels that use them: the splitting tube on falling balls, and the rotators
// of the flipper and the chimney lid, which turn while the player draws and lock once the balls fall.
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/Renderer.h"
#include "game/mechanics/MechanicsRotatorWithButton.h"
#include "game/mechanics/TubeSplitter.h"
#include "tests/game/mechanics/MechanicsScene.h"

namespace game::test {
namespace {

// Runs mechanics that are already built into level chunks, finding them by their path under the
// current chunk once StartChunks has created it. The splitter test feeds balls in one by one and
// follows their body type from static to dynamic. The rotator tests compare world angles before
// and after DrawAndRelease, with enough frames after each press or tap for the turn to finish.
class MechanicsLevels : public MechanicsScene {
protected:
    eng::Entity& ChunkChild(const char* path) {
        eng::Entity* e = ChunkEntity().FindChild(path);
        EXPECT_NE(e, nullptr) << path;
        return *e;
    }
    // Folds the angle into -180 to 180, so 315 reads as -45. Near a half turn the sign can flip on
    // a tiny error, which is why the lid test compares absolute values.
    static float WorldAngle(eng::Entity& e) { return std::remainder(e.GetTransform().EulerAngles().z, 360.f); }
    // Sends the pointer-down and pointer-up pair a touch would cause, whereas the lid test calls
    // Tap directly.
    static void Press(MechanicsRotator& rotator) {
        rotator.OnColliderPointerDown();
        rotator.OnColliderPointerUp(true);
    }
};

TEST_F(MechanicsLevels, SplitterCarriesEachFallingBallOutAtTheEndOfOneBranchOrTheOther) {
    StartChunks(R"("B19")");
    auto& splitter = *ChunkChild("Splitter").GetComponent<TubeSplitter>();
    splitter.AllowBalls();  // as when the chunk's balls fall, with the stage's own balls still held
    const eng::Vec2 ends[2] = {ChunkChild("Splitter/BranchA0").GetTransform().Position().XY(),
                               ChunkChild("Splitter/BranchB2").GetTransform().Position().XY()};
    int perBranch[2] = {0, 0};
    for (int i = 0; i < 12; ++i) {
        // The start x cycles through -0.3, 0 and 0.3, so the balls do not all enter the same way.
        // Each is followed to its exit before the next one is made.
        eng::Ref<SmallBall> ball(&Ball(ChunkPoint({0.3f * static_cast<float>(i % 3) - 0.3f, 20.f})));
        // A static body means the tube is carrying the ball; a dynamic one means it has let go.
        ASSERT_TRUE(RunUntil([&] { return ball->GetBody()->IsStatic(); }, 90)) << "ball " << i << " not taken in";
        // Alive is tested first so that the wait also ends, without touching the body, if the ball
        // is destroyed.
        ASSERT_TRUE(RunUntil([&] { return !Alive(ball) || ball->GetBody()->IsDynamic(); }, 120)) << "ball " << i;
        ASSERT_TRUE(Alive(ball));
        // Read before another frame runs, while the ball is still where the tube released it.
        const eng::Vec2 out = ball->GetBody()->Position();
        const int branch = (out - ends[0]).Length() < (out - ends[1]).Length() ? 0 : 1;
        EXPECT_LT((out - ends[branch]).Length(), Tube::LaneHalfWidth + 0.2f) << "ball " << i << " left mid-tube";
        engine.Advance(1);
        EXPECT_LT(ball->GetBody()->Velocity().y, -1.f) << "shot out downwards along the branch's last leg";
        ++perBranch[branch];
    }
    // Which ball takes which branch is left open; both must be used at least once in twelve.
    EXPECT_GT(perBranch[0], 0);
    EXPECT_GT(perBranch[1], 0);
}

TEST_F(MechanicsLevels, PushButtonFlipperTurnsWhileDrawingThenLocksWithItsCapUp) {
    StartChunks(R"("B23")");
    eng::Entity& flipper = ChunkChild("Flipper");
    auto& push = *ChunkChild("Flipper/Push").GetComponent<MechanicsRotatorWithButton>();
    engine.Advance(1);
    EXPECT_NEAR(WorldAngle(flipper), 45, 0.5f);
    Press(push);
    engine.Advance(30);
    EXPECT_NEAR(WorldAngle(flipper), -45, 0.5f) << "a reverse rotator's first turn from Right is clockwise";
    DrawAndRelease({{{7.3f, 2.4f}, {2.7f, 1.1f}}});
    engine.Advance(30);
    EXPECT_FALSE(push.CanRotate());
    EXPECT_NEAR(push.button->GetTransform().LocalPosition().z, 1.6f, 1e-3f) << "the cap stays raised";
    const eng::Color grey = push.button->GetMaterial().MainColor();
    EXPECT_FLOAT_EQ(grey.r, push.disActiveColor.r);
    Press(push);
    engine.Advance(30);
    EXPECT_NEAR(WorldAngle(flipper), -45, 0.5f) << "a press after the release turns nothing";
}

TEST_F(MechanicsLevels, LidBeamTurnsWithItsHubAQuarterPerTapUntilTheBallsFall) {
    StartChunks(R"("B24")");
    eng::Entity& beam = ChunkChild("Hub/Long");  // moved under the hub at creation
    auto& turn = *ChunkChild("Hub/Turn").GetComponent<MechanicsRotator>();
    engine.Advance(1);
    EXPECT_NEAR(WorldAngle(beam), 0, 0.5f);
    turn.Tap();
    engine.Advance(30);
    EXPECT_NEAR(std::abs(WorldAngle(beam)), 90, 0.5f);
    turn.Tap();
    engine.Advance(30);
    EXPECT_NEAR(std::abs(WorldAngle(beam)), 180, 0.5f) << "always the same sense: shut again after two taps";
    // The third tap brings the beam to 270 degrees, an absolute 90. A fourth accepted turn would
    // bring it to 0, so the last check can tell an ignored tap from an obeyed one.
    turn.Tap();
    engine.Advance(30);
    DrawAndRelease({{{-6.5f, 25}, {5.5f, 21.5f}}});
    engine.Advance(1);
    EXPECT_FALSE(turn.CanRotate());
    turn.Tap();
    engine.Advance(30);
    EXPECT_NEAR(std::abs(WorldAngle(beam)), 90, 0.5f) << "open, and a tap after the release keeps it so";
}

}  // namespace
}  // namespace game::test
