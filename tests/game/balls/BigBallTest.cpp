/*
 * Runs a big ball of level L1 through its two endings: the explosion, which swells it and replaces
 * it with sixty small balls, and the failure blink with its delayed sound. Both load the level,
 * trigger the ball and step frames of 0.02 s.
 */
#include "tests/game/lasso/LassoScene.h"

#include "engine/physics/CircleCollider.h"

namespace game::test {
namespace {

using BigBallBurst = LassoScene;

TEST_F(BigBallBurst, ColliderKeepsItsWorldSizeWhileTheBallSwellsThenSixtyBallsAppear) {
    Load("L1");
    // A checked reference, because the ball is destroyed during the loop below.
    eng::Ref<BigBall> big = level->GetLassoChunk()->GetBigBalls().front();
    ASSERT_TRUE(big);
    const float orig = big->GetTransform().LocalScale().x;
    int listened = 0;
    big->Explode([&] { ++listened; });
    big->Explode([&] { ++listened; });  // only once
    float lastScale = orig;
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        if (!big.IsAlive()) break;
        lastScale = big->GetTransform().LocalScale().x;
        // The local radius has to shrink as the scale grows: at 1.8 times the size it is about
        // 0.28, keeping the world radius at half the original scale.
        EXPECT_NEAR(big->collider->Radius() * big->GetTransform().LocalScale().x, 0.5f * orig, 1e-3f) << f;
    }
    EXPECT_FALSE(big.IsAlive());
    EXPECT_GT(lastScale, 1.8f * orig);
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(balls->GetActiveBallsAmount(), 60);
    EXPECT_EQ(sounds->GetGameStateClip(), "ballsBurst");
}

TEST_F(BigBallBurst, FailureSoundPlaysWhenTheBlinkEnds) {
    Load("L1");
    BigBall* big = level->GetLassoChunk()->GetBigBalls().front().Get();
    int raised = 0;
    auto sub = big->OnFailureStateEvent.Subscribe([&] { ++raised; });
    big->ShowFailureState(0.5f);
    EXPECT_EQ(raised, 1);
    Frames(58);  // 1.16 s
    EXPECT_EQ(sounds->GetGameStateClip(), "");
    Frames(4);  // 1.24 s
    EXPECT_EQ(sounds->GetGameStateClip(), "spike1PartNegativeSound");
}

}  // namespace
}  // namespace game::test
