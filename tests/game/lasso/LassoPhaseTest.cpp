/*
 * Plays whole lasso rounds on shipped chunks: a circle is drawn, the loop becomes a rope, a second
 * press squeezes it, and frames run until the listener has counted a success or a failure. The
 * checks read the rope's two element lists, where a filled second list means that the rope was
 * opened, along with the outcome counters, the session phase and the ball count. Loop centre and
 * radius choose the case, since they settle which balls and obstacles end up inside.
 */
#include "tests/game/lasso/LassoScene.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/border/VolumeLineRenderer.h"
#include "game/lasso/LassoElement.h"
#include "game/lasso/LassoLogic.h"

namespace game::test {
namespace {

using LassoPhase = LassoScene;

TEST_F(LassoPhase, ShortStrokeIsDiscardedAndTheLoopBecomesARope) {
    Load("L1");
    // The circumference is about 2 * 3.14 * 0.6 = 3.8 units, which at a spacing of one unit gives
    // only a handful of points.
    DrawCircle({0, 20}, 0.6f, false);  // under 10 points
    EXPECT_EQ(outcomes.squeeze, 0);
    EXPECT_EQ(session.GetLassoPhaseState(), LassoPhaseState::Draw);
    DrawCircle({0, 20}, 6, false);
    ASSERT_EQ(outcomes.squeeze, 1);
    ASSERT_NE(Rope(), nullptr);
    const auto& path = Rope()->GetElements0();
    // The rope has two elements for each gap between neighbouring points, so the shortest accepted
    // loop of 10 points gives 2 * 9 = 18.
    EXPECT_GE(path.size(), 2u * (10 - 1));
    // The rope hangs on the pin by its first element, whose joint connects to the pin's body.
    EXPECT_EQ(path.front()->joint->ConnectedBody(), Rope()->anchorPin.Get());
}

TEST_F(LassoPhase, LoopAroundNoBallFailsWithoutBreakAtTenElements) {
    Load("L1");
    DrawLoopAndHold({-7, 30}, 3);
    ASSERT_EQ(outcomes.squeeze, 1);
    RunUntilDecided();
    EXPECT_EQ(outcomes.fail, 1);
    // With nothing inside to stop it, the rope shrinks until 10 elements are left, and that ends
    // the round as a failure.
    EXPECT_EQ(Rope()->GetElements0().size(), 10u);
    EXPECT_TRUE(Rope()->GetElements1().empty());  // not cut
    EXPECT_EQ(sounds->GetGameStateClip(), "spike1PartNegativeSound");
}

TEST_F(LassoPhase, ALoopTooShortToCloseShakesFlashesAndGoes) {
    Load("L1");
    DrawCircle({0, 20}, 0.9f, false);  // a few points, fewer than a loop needs
    EXPECT_EQ(outcomes.squeeze, 0);
    eng::Entity* pin = Scene().Find("AnchorPin");
    ASSERT_NE(pin, nullptr) << "the pin stays while the refusal shows";
    VolumeLineRenderer& loop = *controller->volumeLineRenderer;
    // Position and colour are taken before any further frame runs, as the baseline for the shake
    // and the flash.
    const eng::Vec3 rest = loop.GetTransform().LocalPosition();
    const auto light = eng::gfx::PropertyToId("_LightColor");
    const eng::Color drawn = loop.meshRenderer->GetMaterial().GetColor(light);
    Frames(5);
    EXPECT_GT(eng::Distance(loop.GetTransform().LocalPosition(), rest), 0.01f) << "the loop shakes";
    const eng::Color flashed = loop.meshRenderer->GetMaterial().GetColor(light);
    // Sums the change in green and blue, so a shift in either channel counts.
    EXPECT_GT(std::abs(flashed.g - drawn.g) + std::abs(flashed.b - drawn.b), 0.05f);
    // The cast drops a fraction of a frame, and the two extra frames make up for it, so the
    // refusal is over when the checks run.
    Frames(static_cast<int>(LassoDrawController::RefusedLoopSeconds / 0.02f) + 2);
    EXPECT_EQ(Scene().Find("AnchorPin"), nullptr);
    EXPECT_EQ(session.GetLassoPhaseState(), LassoPhaseState::Draw);
    DrawCircle({0, 20}, 6, false);  // the next loop is taken as usual
    EXPECT_EQ(outcomes.squeeze, 1);
}

TEST_F(LassoPhase, ASmallLoopBurstsOnlyOnceThePlayerPresses) {
    Load("L1");
    DrawCircle({0, 20}, 4.2f, false);  // the pin is within reach of the ball from the start
    // 120 frames are 2.4 s with the finger up: the phase must stay at Squeeze although the ball is
    // already in reach.
    Frames(120);
    EXPECT_EQ(outcomes.success, 0);
    EXPECT_EQ(session.GetLassoPhaseState(), LassoPhaseState::Squeeze);
    Send(eng::input::PointerEvent::Phase::Down, lastPoint);
    RunUntilDecided();
    EXPECT_EQ(outcomes.success, 1);
}

TEST_F(LassoPhase, FingerLiftedStopsTheSqueeze) {
    Load("L1");
    DrawCircle({-7, 30}, 3, false);
    const auto before = Rope()->GetElements0().size();
    // DrawCircle has lifted the finger, so 1.2 s pass with no element removed and no squeeze time
    // counted.
    Frames(60);
    EXPECT_EQ(Rope()->GetElements0().size(), before);
    EXPECT_EQ(Rope()->GetSqueezeTimeElapsed(), 0.f);
}

TEST_F(LassoPhase, OneBallInsideAndOneOutsideBurstsThenFails) {
    Load("L2");
    DrawLoopAndHold({-3, 20}, 2.6f);
    RunUntilDecided();
    // The decision can come before the small balls are all out; 0.6 s more lets the count settle.
    Frames(30);
    EXPECT_EQ(outcomes.fail, 1);
    EXPECT_EQ(outcomes.success, 0);
    // One ball's worth of small balls: the enclosed ball did burst, yet the round counts as failed
    // because the other one stayed outside.
    EXPECT_EQ(balls->GetActiveBallsAmount(), BigBall::SmallBallsCapacity);
    EXPECT_FALSE(Rope()->GetElements1().empty());  // opened
}

TEST_F(LassoPhase, TwoTouchingBallsWithOneAtThePinSucceed) {
    Load("L2");
    DrawLoopAndHold({0, 20}, 6.5f);
    RunUntilDecided();
    Frames(30);
    EXPECT_EQ(outcomes.success, 1);
    EXPECT_EQ(outcomes.fail, 0);
    // Both big balls burst, so the count is twice the capacity of one.
    EXPECT_EQ(balls->GetActiveBallsAmount(), 2 * BigBall::SmallBallsCapacity);
}

TEST_F(LassoPhase, SpikeCaughtInTheLoopCutsTheRope) {
    Load("L4");
    DrawLoopAndHold({0, 16.5f}, 3.f);
    RunUntilDecided();
    EXPECT_EQ(outcomes.fail, 1);
    EXPECT_FALSE(Rope()->GetElements1().empty());
    EXPECT_EQ(sounds->GetGameStateClip(), "spike1PartRipRope");
}

TEST_F(LassoPhase, CutRopeStopsTouchingBallsHalfASecondLater) {
    Load("L4");
    DrawLoopAndHold({0, 16.5f}, 3.f);
    RunUntilDecided();
    ASSERT_EQ(outcomes.fail, 1);
    ASSERT_FALSE(Rope()->GetElements1().empty());
    const int broken = eng::phys::Layers::NameToLayer("LassoElementBroken");
    Frames(20);  // 0.4 s
    // At 0.4 s the cut-off part is still on its old layer. Six more frames make 0.52 s, just past
    // the half second, and by then both lists and the pin have switched.
    EXPECT_NE(Rope()->GetElements1().front()->GetEntity().Layer(), broken);
    Frames(6);
    for (const auto* list : {&Rope()->GetElements0(), &Rope()->GetElements1()})
        for (const auto& e : *list) EXPECT_EQ(e->GetEntity().Layer(), broken);
    EXPECT_EQ(Rope()->anchorPin->GetEntity().Layer(), broken);
}

TEST_F(LassoPhase, BrokenRopeFallsThroughEverythingAndGoes) {
    Load("L1");
    DrawLoopAndHold({0, 20}, 6);
    RunUntilDecided();
    ASSERT_EQ(outcomes.success, 1);
    // The references are collected up front because the pieces are destroyed later; a reference
    // then tests false, which the last loop relies on.
    std::vector<eng::Ref<LassoElement>> pieces;
    for (const auto* list : {&Rope()->GetElements0(), &Rope()->GetElements1()})
        for (const auto& e : *list) pieces.emplace_back(e.Get());
    ASSERT_FALSE(pieces.empty());
    Frames(100);  // 2 s: nothing holds the pieces, not the pin, not the funnel below
    for (const auto& piece : pieces) {
        ASSERT_TRUE(piece);
        EXPECT_LT(piece->GetTransform().Position().y, 0.f);
    }
    // 3.2 s after the decision the pieces are gone, while the pin is merely switched off and can
    // still be read through the rope.
    Frames(60);
    for (const auto& piece : pieces) EXPECT_FALSE(piece);
    EXPECT_FALSE(Rope()->anchorPin->GetEntity().ActiveSelf());
}

TEST_F(LassoPhase, ObstacleCallsAfterSuccessAreIgnored) {
    Load("L2");
    DrawLoopAndHold({0, 20}, 6.5f);
    RunUntilDecided();
    ASSERT_EQ(outcomes.success, 1);
    // The success has already opened the rope, so the second list is compared with its present
    // size and not with zero.
    const auto cutOff = Rope()->GetElements1().size();
    controller->BreakLasso(eng::Vec3{0, 20, 0});
    controller->FailLassoWithoutBreak(game::FailReason::RopePressedObstacle);
    controller->StopSqueezeLasso(true);
    EXPECT_EQ(outcomes.fail, 0);
    EXPECT_EQ(Rope()->GetElements1().size(), cutOff);
    EXPECT_EQ(session.GetLassoPhaseState(), LassoPhaseState::Success);
}

TEST_F(LassoPhase, SmoothObstacleCaughtInTheLoopFailsWithoutCutting) {
    Load("L3");
    DrawLoopAndHold({0, 20}, 8.5f);
    RunUntilDecided();
    EXPECT_EQ(outcomes.fail, 1);
    EXPECT_TRUE(Rope()->GetElements1().empty());
}

TEST_F(LassoPhase, RemovedElementKeepsTheRopeClosed) {
    Load("L1");
    DrawLoopAndHold({-7, 30}, 4);
    const auto before = Rope()->GetElements0().size();
    // Advances one frame at a time to stop right at the first removal, for at most 300 frames. The
    // assertion below catches the case where no element went.
    for (int f = 0; f < 300 && Rope()->GetElements0().size() == before; ++f) Frames(1);
    ASSERT_LT(Rope()->GetElements0().size(), before);
    const auto& els = Rope()->GetElements0();
    EXPECT_EQ(els.front()->joint->ConnectedBody(), Rope()->anchorPin.Get());
    // The joints form a chain in which each element is tied to the one before it. Removing an
    // element must tie its two neighbours together, or the rope would come apart there.
    for (std::size_t i = 1; i < els.size(); ++i)
        EXPECT_EQ(els[i]->joint->ConnectedBody(), els[i - 1]->GetComponent<eng::phys::Body>()) << i;
    // Every element is still close to its neighbour: nothing drifted apart.
    for (std::size_t i = 1; i < els.size(); ++i)
        EXPECT_LT(eng::Distance(els[i]->GetTransform().Position(), els[i - 1]->GetTransform().Position()), 1.5f) << i;
}

TEST_F(LassoPhase, BurstCountsFollowSmallBallsCapacity) {
    // This static value is set before Load so that the chunk's balls start with it. The fixture
    // constructor puts the default back for the next test.
    BigBall::SmallBallsCapacity = 37;
    Load("L1");
    DrawLoopAndHold({0, 20}, 4.5f);
    RunUntilDecided();
    Frames(30);
    EXPECT_EQ(outcomes.success, 1);
    EXPECT_EQ(balls->GetActiveBallsAmount(), 37);
}

}  // namespace
}  // namespace game::test
