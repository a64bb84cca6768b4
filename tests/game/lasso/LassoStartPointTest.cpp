/*
 * Checks the start point's face and its motion by reading blend shape weights, scale and the
 * number of live tweens. Gaze and happiness can be set at once or change over time, so the timed
 * tests advance the engine by a known number of 0.02 s frames and compare with the value expected
 * at that moment.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/render/SkinnedMesh.h"
#include "game/finish/CupFace.h"
#include "game/lasso/LassoStartPoint.h"

namespace {

using game::LassoStartPoint;

struct StartPoint : ::testing::Test {
    StartPoint() { engine.AddSystem(tweens); }
    eng::Engine engine;
    eng::tw::Tweens tweens;
    // Initialised after the engine and the tween system, which must exist by then because adding
    // the component already starts the idle tweens.
    LassoStartPoint& point = engine.ActiveScene().CreateEntity("StartPoint").AddComponent<LassoStartPoint>();
};

TEST_F(StartPoint, GazeShapesFollowTheLookDirection) {
    const struct {
        eng::Vec2 dir;
        // The direction is normalised first: (-3, 4) becomes (-0.6, 0.8), which gives 60 on the
        // right shape and 50 + 50 * 0.8 = 90 on the vertical one. A positive x drives the left
        // shape, and 50 is level.
        float left, right, vertical;
    } rows[] = {{{-3, 4}, 0, 60, 90}, {{6, -8}, 60, 0, 10}, {{1, 0}, 100, 0, 50}};
    for (const auto& r : rows) {
        point.LookOn(r.dir, true);
        EXPECT_NEAR(point.GetBlendShapeWeight(LassoStartPoint::EyeToLeftIndex), r.left, 1e-3f);
        EXPECT_NEAR(point.GetBlendShapeWeight(LassoStartPoint::EyeToRightIndex), r.right, 1e-3f);
        EXPECT_NEAR(point.GetBlendShapeWeight(LassoStartPoint::EyeVerticalIndex), r.vertical, 1e-3f);
    }
}

TEST_F(StartPoint, GazeEasesBackAtOneUnitPerSecond) {
    point.LookOn({1, 0}, true);
    // Passing false eases towards the new direction, where true jumps to it.
    point.LookOn({0, 0}, false);
    engine.Advance(30, 0.02f);  // about 0.6 of the way
    const float left = point.GetBlendShapeWeight(LassoStartPoint::EyeToLeftIndex);
    EXPECT_GT(left, 30);
    EXPECT_LT(left, 50);
    // 70 frames make 1.4 s in all, longer than the one second the way back takes.
    engine.Advance(40, 0.02f);
    EXPECT_NEAR(point.GetBlendShapeWeight(LassoStartPoint::EyeToLeftIndex), 0, 1e-3f);
}

TEST_F(StartPoint, HappinessRisesWithSqueezeAndSulksBackOnFailure) {
    point.UpdateHappiness(0.4f);
    EXPECT_FLOAT_EQ(point.GetBlendShapeWeight(LassoStartPoint::HappyIndex), 40);
    point.UpdateHappiness(3);
    // A rate above 1 is clamped, so the weight stops at 100.
    EXPECT_FLOAT_EQ(point.GetBlendShapeWeight(LassoStartPoint::HappyIndex), 100);
    point.UpdateHappiness(0.75f);
    // The fall starts from the last rate, 0.75, and takes one second.
    point.SetFailState();
    engine.Advance(52, 0.02f);  // 1 s at 0.75 per second, and a frame for rounding
    EXPECT_NEAR(point.GetLastHappinessRate(), 0, 1e-4f);
    EXPECT_EQ(point.GetBlendShapeWeight(LassoStartPoint::HappyIndex), 0);
}

TEST_F(StartPoint, SuccessBouncesAfterItsDelay) {
    point.SetSuccessState(0.5f);
    engine.Advance(24, 0.02f);
    // After 0.48 s the delay of 0.5 s is not over, so the scale is untouched.
    EXPECT_FLOAT_EQ(point.GetTransform().LocalScale().x, 1);
    engine.Advance(12, 0.02f);  // 0.72 s: out-circ is all but at the top
    EXPECT_NEAR(point.GetTransform().LocalScale().x, 1.35f, 0.01f);
    engine.Advance(30, 0.02f);
    EXPECT_NEAR(point.GetTransform().LocalScale().x, 1, 1e-4f);
}

TEST_F(StartPoint, IdleAnimationsRunForeverAndDieWithThePoint) {
    // Both tweens are running before the first frame, and the count must be the same 12 s later.
    EXPECT_EQ(tweens.Count(), 2);
    engine.Advance(600, 0.02f);
    EXPECT_EQ(tweens.Count(), 2);
    engine.ActiveScene().Destroy(point.GetEntity());
    engine.Advance(1, 0.02f);
    EXPECT_EQ(tweens.Count(), 0);
}

}  // namespace

TEST(StartPointFace, TheWeightsDriveTheFaceMesh) {
    eng::Engine engine;
    eng::tw::Tweens tweens;
    engine.AddSystem(tweens);
    eng::Entity& e = engine.ActiveScene().CreateEntity("StartPoint");
    eng::Entity& faceObject = engine.ActiveScene().CreateEntity("Face", &e);
    auto& face = faceObject.AddComponent<eng::gfx::SkinnedMesh>();
    faceObject.AddComponent<game::CupFace>();
    auto& point = e.AddComponent<LassoStartPoint>();
    // Linked after the component was added; the calls below then pass their weights on to the mesh
    // without a frame in between.
    point.skinnedMeshRenderer = &face;
    point.LookOn({1, 0}, true);
    point.UpdateHappiness(0.4f);
    EXPECT_NEAR(face.GetBlendShapeWeight(LassoStartPoint::EyeToLeftIndex), 100, 1e-3f);
    EXPECT_NEAR(face.GetBlendShapeWeight(LassoStartPoint::HappyIndex), 40, 1e-3f);
}
