// The squeeze at every loop size on the shipped lasso chunks: the rope presses big balls together against
// its pin or is stopped by what it catches; it never slides through a ball or an obstacle.
#include "engine/geometry/Polygon.h"
#include "game/lasso/LassoElement.h"
#include "tests/game/lasso/LassoScene.h"

namespace game::test {
namespace {

struct LoopCase {
    const char* chunk;
    eng::Vec2 centre;
    float radius;
    // Unknown: the lasso must succeed; otherwise it fails for one of the two reasons.
    FailReason failure;
    FailReason orFailure = FailReason::Unknown;
};

class RopeSqueeze : public LassoScene, public ::testing::WithParamInterface<LoopCase> {
protected:
    std::vector<eng::Vec2> RopeOutline() const {
        std::vector<eng::Vec2> outline{Rope()->anchorPin->GetTransform().Position().XY()};
        for (const auto& e : Rope()->GetElements0())
            outline.push_back(e->GetTransform().Position().XY());
        return outline;
    }
    // Frames until decided; counts frames in which an enclosed, unburst ball sat outside the rope.
    int RunWatchingBalls(int maxFrames = 1500) {
        int escapes = 0;
        for (int f = 0; f < maxFrames && !Decided(); ++f) {
            Frames(1);
            if (Decided() || !Rope()) break;
            const auto outline = RopeOutline();
            for (const auto& ball : level->GetLassoChunk()->GetBigBalls())
                if (ball && ball->IsInsideLasso() && !ball->IsExploded() &&
                    !eng::IsPointInPolygon(outline, ball->GetTransform().Position().XY()))
                    ++escapes;
        }
        return escapes;
    }
};

TEST_P(RopeSqueeze, PressesTheBallsOrIsStopped) {
    const LoopCase& c = GetParam();
    Load(c.chunk);
    DrawLoopAndHold(c.centre, c.radius);
    ASSERT_NE(Rope(), nullptr);
    const int escapes = RunWatchingBalls();
    EXPECT_EQ(escapes, 0);
    if (c.failure == FailReason::Unknown) {
        EXPECT_EQ(outcomes.success, 1);
    } else {
        EXPECT_EQ(outcomes.fail, 1);
        const FailReason reason = session.GetLevelFailure().reason;
        EXPECT_TRUE(reason == c.failure || reason == c.orFailure) << static_cast<int>(reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedChunks, RopeSqueeze,
    ::testing::Values(
        LoopCase{"L1", {0, 20}, 4.2f, FailReason::Unknown}, LoopCase{"L1", {0, 20}, 6.f, FailReason::Unknown},
        LoopCase{"L1", {0, 21}, 10.f, FailReason::Unknown},
        LoopCase{"L2", {0, 20}, 6.5f, FailReason::Unknown},
        LoopCase{"L2", {0, 21}, 10.f, FailReason::Unknown},
        LoopCase{"L3", {0, 21}, 10.f, FailReason::RopePressedObstacle, FailReason::BigBallHitObstacle},
        LoopCase{"L4", {0, 22.5f}, 4.3f, FailReason::Unknown},
        LoopCase{"L4", {0, 16.5f}, 3.f, FailReason::RopeCut},
        LoopCase{"L4", {0, 19}, 6.5f, FailReason::RopeCut, FailReason::BigBallHitObstacle},
        LoopCase{"L4", {0, 21}, 10.f, FailReason::RopeCut, FailReason::BigBallHitObstacle}));

}  // namespace
}  // namespace game::test
