// Tubes in a real level: the tube chunk's rotator joins the two tubes and balls ride them to the finish.
#include "engine/core/Entity.h"
#include "game/mechanics/MechanicsRotator.h"
#include "game/mechanics/Tube.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

// Plays a one-chunk level with two tubes and follows them from unjoined, through a rotator tap, to
// carrying balls. The order matters: the tap has to come before the line is drawn, since the
// rotator locks once the balls fall, and the tubes take balls only from then on.
class TubeLevel : public LevelPlayScene {
protected:
    static constexpr const char* Tubes = R"({"levels":[{"borders":["B17"]}]})";
    eng::Entity& ChunkChild(const char* path) {
        eng::Entity* e = Session().GetCurrentChunkInfo().GetBorderChunk()->GetEntity().FindChild(path);
        EXPECT_NE(e, nullptr) << path;
        return *e;
    }
};

TEST_F(TubeLevel, RotatorJoinsTheTubesAndTheyTakeBallsOnlyOnceBallsFall) {
    StartLevel(Tubes);
    Tube& upper = *ChunkChild("T1").GetComponent<Tube>();
    Tube& lower = *ChunkChild("T2").GetComponent<Tube>();
    EXPECT_FALSE(upper.GetBottomTube().has_value());
    ChunkChild("T2/Rotate").GetComponent<MechanicsRotator>()->Tap();
    EXPECT_TRUE(lower.IsTurning());
    // Half a second is enough for the turn to end, and the join is read after that.
    engine.Advance(30);
    EXPECT_FALSE(lower.IsTurning());
    ASSERT_TRUE(upper.GetBottomTube().has_value());
    EXPECT_EQ(upper.GetBottomTube()->tube, &lower);
    EXPECT_EQ(upper.GetBottomTube()->typeTubeCollider, TypeTubeCollider::Top);
    // Joined but still closed: the connection alone does not open the tube.
    EXPECT_FALSE(upper.CanTakeBalls());
    Stroke({{-3, 24}, {5.5f, 21.5f}});
    EXPECT_TRUE(InBorderState(BorderPhaseState::BallsFalling));
    EXPECT_TRUE(upper.CanTakeBalls());
    engine.Advance(1);
    auto& rotator = *ChunkChild("T2/Rotate").GetComponent<MechanicsRotator>();
    EXPECT_FALSE(rotator.CanRotate()) << "locked once the balls fall";
    rotator.Tap();
    EXPECT_FALSE(lower.IsTurning());
    int most = 0;
    // The condition never succeeds on purpose, so the full 600 runs and the highest number of
    // balls carried at one moment is kept.
    RunUntil([&] {
        most = std::max(most, upper.GetCarriedCount() + lower.GetCarriedCount());
        return false;
    }, 600);
    EXPECT_GT(most, 0);
}

}  // namespace
}  // namespace game::test
