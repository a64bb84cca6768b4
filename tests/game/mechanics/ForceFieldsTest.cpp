// Fans, magnets, magnet beams, bumpers, bricks, bubbles and rocket blasts on real physics.
#include <cmath>

#include "engine/core/Time.h"
#include "game/mechanics/ArkanoidElement.h"
#include "game/mechanics/BubbleBall.h"
#include "game/mechanics/BubbleZone.h"
#include "game/mechanics/Bumper.h"
#include "game/mechanics/Fan.h"
#include "engine/render/ParticleEffect.h"
#include "game/mechanics/Magnet.h"
#include "game/mechanics/MagnetBalk.h"
#include "game/mechanics/Rocket.h"
#include "game/mechanics/Accelerator.h"
#include "game/mechanics/SuctionZone.h"
#include "tests/game/mechanics/BarePhysicsScene.h"

namespace game::test {
namespace {

using ForceFields = BarePhysicsScene;

// Builds the fan while its entity is inactive, so that the colliders and force are in place before
// it wakes. The column polygon and the full box are triggers that balls pass through; the body box
// is solid and spans y -1.7 to -0.7, below the fan's origin.
Fan& MakeFan(eng::Scene& scene, float height) {
    eng::Entity& e = scene.CreateEntity("Fan");
    e.SetActive(false);
    auto& column = e.AddComponent<eng::phys::PolygonCollider>();
    column.SetTrigger(true);
    column.SetPathCount(1);
    auto& full = e.AddComponent<eng::phys::BoxCollider>();
    full.SetSize({8.6f, height});
    full.SetTrigger(true);
    eng::Entity& body = scene.CreateEntity("Body", &e);
    body.GetTransform().SetLocalPosition({0, -1.2f, 0});
    auto& bodyBox = body.AddComponent<eng::phys::BoxCollider>();
    bodyBox.SetSize({9, 1});
    auto& fan = e.AddComponent<Fan>();
    fan.polygonCollider.Reset(&column);
    fan.boxCollider.Reset(&full);
    fan.bodyBoxCollider.Reset(&bodyBox);
    fan.force = 3;
    e.SetActive(true);
    return fan;
}

// Both balls have no gravity, so upward speed can come only from the fan. The first part shows
// that the column reaches y 8 when nothing blocks it; without that, the zero speed measured later
// could simply mean the ball was out of range.
TEST_F(ForceFields, ALineAcrossAFanColumnCutsItAndBallsAboveFeelNoPush) {
    Fan& fan = MakeFan(GetScene(), 12);
    SmallBall& below = Ball({-2, 2}, "SmallBall0", 0);
    SmallBall& above = Ball({2, 8}, "SmallBall1", 0);
    Ticks(2);
    EXPECT_GT(above.GetBody()->Velocity().y, 0.5f) << "the uncut column reaches the upper ball";

    // The uncut column has already lifted this ball, so it goes back to its place, at rest, before
    // the line is laid.
    above.GetBody()->SetPosition({2, 8});
    above.GetBody()->SetVelocity({0, 0});
    // The line spans x -6 to 6, wider than the 8.6 column, so no gap is left at the sides.
    Line({0, 5}, {12, 0.4f});
    Ticks(2);
    // Two ticks let the fan take in the line; both balls are then reset, so that the single tick
    // after this measures the cut column alone.
    above.GetBody()->SetVelocity({0, 0});
    below.GetBody()->SetPosition({-2, 2});
    below.GetBody()->SetVelocity({0, 0});
    Ticks(1);
    // Vertices from index 2 on must lie under the line's centre at y 5.
    for (int i = 2; i < 8; ++i) EXPECT_LT(fan.GetColumn()[static_cast<std::size_t>(i)].y, 5.f) << i;
    EXPECT_GT(below.GetBody()->Velocity().y, 0.5f);
    EXPECT_NEAR(above.GetBody()->Velocity().y, 0, 1e-4f);
}

Magnet& MakeMagnet(eng::Scene& scene, bool attracting) {
    eng::Entity& e = scene.CreateEntity("Magnet");
    auto& circle = e.AddComponent<eng::phys::CircleCollider>();
    circle.SetRadius(4);
    circle.SetTrigger(true);
    auto& magnet = e.AddComponent<Magnet>();
    magnet.circleCollider.Reset(&circle);
    magnet.force = 30;
    magnet.isMagnetic = attracting;
    return magnet;
}

// Forces added in a tick act on both simulation steps: one tick changes the speed by F / m x 2 x 0.02.
TEST_F(ForceFields, ToggledMagnetReversesThePushAtOnceAndItActsThroughTheWholeTick) {
    // The ball sits at +x of the magnet, so attraction shows as negative x speed. The first tick
    // only brings it into the field; the speed change is measured over the next one.
    Magnet& magnet = MakeMagnet(GetScene(), true);
    SmallBall& ball = Ball({2, 0}, "SmallBall0", 0);
    Ticks(1);
    ASSERT_EQ(magnet.GetBodiesCount(), 1);
    float before = ball.GetBody()->Velocity().x;
    Ticks(1);
    // With force 30 and mass 1 the change is 30 x 2 x 0.02 = 1.2 per tick; the tolerance leaves
    // room for the ball's linear drag.
    EXPECT_NEAR(ball.GetBody()->Velocity().x - before, -30 * 2 * eng::Time::FixedDelta, 0.05f);
    // No tick runs between the toggle and the measured one, so a reversal that came a tick late
    // would fail here.
    magnet.Toggle();
    before = ball.GetBody()->Velocity().x;
    Ticks(1);
    EXPECT_NEAR(ball.GetBody()->Velocity().x - before, 30 * 2 * eng::Time::FixedDelta, 0.05f);
}

TEST_F(ForceFields, MagnetFieldParticlesTakeTheColourAndSizeCurveOfItsSense) {
    eng::Entity& field = GetScene().CreateEntity("Field");
    auto& particles = field.AddComponent<eng::gfx::ParticleEffect>();
    eng::Entity& e = GetScene().CreateEntity("Magnet");
    // Inactive until the particles and curves are set, because the checks after activation run
    // without a tick and expect them already applied.
    e.SetActive(false);
    auto& circle = e.AddComponent<eng::phys::CircleCollider>();
    circle.SetRadius(4);
    circle.SetTrigger(true);
    auto& magnet = e.AddComponent<Magnet>();
    magnet.circleCollider.Reset(&circle);
    magnet.magnetParticles.Reset(&particles);
    magnet.minusCurve = eng::gfx::Curve::Linear(1, 0);
    magnet.plusCurve = eng::gfx::Curve::Linear(0, 1);
    e.SetActive(true);  // created attracting
    EXPECT_FLOAT_EQ(particles.startSize.min, 4 * Magnet::RadiusMultiplier);
    // The two curves mirror each other and cross at 0.5, where both give 0.5; a quarter of the way
    // along they differ, 0.75 against 0.25, and show which one is in use.
    EXPECT_FLOAT_EQ(particles.sizeOverLifetime.Evaluate(0.25f), 0.75f) << "attracting rings shrink";
    EXPECT_EQ(particles.startColor.min, magnet.minusColor);
    magnet.Toggle();
    EXPECT_FLOAT_EQ(particles.sizeOverLifetime.Evaluate(0.25f), 0.25f) << "repelling rings grow";
    EXPECT_EQ(particles.startColor.min, magnet.plusColor);
    EXPECT_TRUE(particles.IsPlaying());
}

TEST_F(ForceFields, BallOnAMagnetBeamStopsAtOnceThenDriftsWhereForceAndSpeedBalance) {
    eng::Entity& e = GetScene().CreateEntity("Beam");
    auto& box = e.AddComponent<eng::phys::BoxCollider>();
    // A drift of 4 units/s over the 4 simulated seconds below covers up to 16 units. Starting near
    // x 12 on a beam that reaches from -20 to 20, the ball stays on it throughout.
    box.SetSize({40, 2});
    box.SetTrigger(true);
    auto& beam = e.AddComponent<MagnetBalk>();
    beam.boxCollider.Reset(&box);
    beam.force = 4;
    beam.isMagnetic = true;
    SmallBall& ball = Ball({12, 3}, "SmallBall0", 0);
    // Without drag or gravity, any loss of speed must come from the beam.
    ball.GetBody()->SetLinearDrag(0);
    ball.GetBody()->SetVelocity({6, -10});
    // Bounds the wait, so a ball that misses the beam fails the assertion instead of hanging the
    // test.
    int guard = 0;
    while (beam.GetBodiesCount() == 0 && guard++ < 50) Ticks(1);
    ASSERT_EQ(beam.GetBodiesCount(), 1);
    // Checked on the tick of capture, before the beam's force has had time to build up speed.
    EXPECT_LT(ball.GetBody()->Velocity().Length(), 0.01f);
    Ticks(100);
    EXPECT_NEAR(ball.GetBody()->Velocity().x, -4, 0.2f) << "drifts along -right while magnetic";
    EXPECT_NEAR(ball.GetBody()->Velocity().y, 0, 0.2f);
}

TEST_F(ForceFields, BumperPumpDepthFollowsTheSkippedPumps) {
    struct Case {
        int skipped;
        float squash, stretch;
    };
    // Depth moves linearly over 15 skipped pumps and then holds: 8 skipped give a squash of 0.85 -
    // 0.0533 = 0.7967, and 40 give the same as 15.
    for (const Case c : {Case{0, 0.85f, 1.05f}, Case{8, 0.85f - 0.1f * 8 / 15, 1.05f + 0.05f * 8 / 15},
                         Case{15, 0.75f, 1.1f}, Case{40, 0.75f, 1.1f}}) {
        EXPECT_NEAR(Bumper::SquashFor(c.skipped), c.squash, 1e-5f) << c.skipped;
        EXPECT_NEAR(Bumper::StretchFor(c.skipped), c.stretch, 1e-5f) << c.skipped;
    }
    eng::Entity& e = Wall({0, 0}, {2, 1});
    eng::Entity& mesh = GetScene().CreateEntity("Mesh", &e);
    auto& bumper = e.AddComponent<Bumper>();
    bumper.meshObject.Reset(&mesh);
    // No time passes between the calls, so the first pump starts and the other eight arrive while
    // it runs and are counted as skipped.
    for (int i = 0; i < 9; ++i) bumper.Pump();
    EXPECT_EQ(bumper.GetSkipCount(), 8);
    Ticks(10);
    ASSERT_FALSE(bumper.IsPumping());
    // The skipped count is spent on the next pump that really starts, which is why the running one
    // has to end first.
    bumper.Pump();
    EXPECT_FLOAT_EQ(bumper.GetCurrentSquash(), Bumper::SquashFor(8));

    // A real hit kicks the ball off and pumps.
    Ticks(10);
    SmallBall& ball = Ball({0, 2});
    bool kicked = false;
    for (int i = 0; i < 40 && !kicked; ++i) {
        Ticks(1);
        // The ball falls 1 unit before touching the bumper, reaching at most sqrt(2 x 8 x 1) = 4
        // units/s, so an upward speed above 5 cannot be a plain bounce.
        kicked = ball.GetBody()->Velocity().y > 5;
    }
    EXPECT_TRUE(kicked);
    EXPECT_TRUE(bumper.IsPumping());
}

TEST_F(ForceFields, BrickBreaksOnItsLastHitAndFlashesBefore) {
    eng::Entity& e = Wall({0, 0}, {3, 0.6f});
    auto& brick = e.AddComponent<ArkanoidElement>();
    brick.collisionCount = 15;
    // The reference turns empty once the brick is destroyed, which makes it usable for the last
    // check, when the brick itself may no longer be touched.
    eng::Ref<eng::Entity> brickRef(&e);
    int flashes = 0;  // read while the brick lives: it is gone soon after its last hit
    for (int hit = 1; hit <= 15; ++hit) {
        SmallBall& ball = Ball({0, 1.5f});
        eng::Ref<eng::Entity> ballRef(&ball.GetEntity());
        // Waits for the hit to be counted, not for a fixed time, and gives up after 40 ticks.
        for (int i = 0; i < 40 && brick.collisionCount > 15 - hit; ++i) Ticks(1);
        ASSERT_EQ(brick.collisionCount, 15 - hit) << "hit " << hit;
        EXPECT_EQ(brick.IsBroken(), hit == 15) << "hit " << hit;
        flashes = brick.GetFlashCount();
        // Removed after its one hit, since a ball bouncing on the brick would count again and
        // upset the next round.
        GetScene().Destroy(*ballRef);
        Ticks(8);
    }
    EXPECT_GT(flashes, 0);
    Ticks(10);
    EXPECT_FALSE(brickRef) << "destroyed 0.1 s after the break";
}

TEST_F(ForceFields, BubbledBallRisesIsNotBubbledAgainAndFallsAfterTheBurst) {
    eng::Entity& sphere = GetScene().CreateEntity("Sphere");
    sphere.SetActive(false);
    // The lower zone bubbles the falling ball; the upper one lies in the path of its rise and must
    // leave it alone.
    for (float y : {0.f, 5.f}) {
        eng::Entity& zone = GetScene().CreateEntity("Zone");
        zone.GetTransform().SetPosition({0, y, 0});
        auto& box = zone.AddComponent<eng::phys::BoxCollider>();
        box.SetSize({4, 2});
        box.SetTrigger(true);
        zone.AddComponent<BubbleZone>().sphere.Reset(&sphere);
    }
    // The bubble bursts here. The ceiling's underside is at y 11.75, so a ball of radius 0.5 gets
    // to about 11.25, past the height of 10 asked for below.
    eng::Entity& ceiling = Wall({0, 12}, {6, 0.5f}, "BubbleCeiling");
    ceiling.SetTag("BubbleZone");
    SmallBall& ball = Ball({0, 2});
    eng::Entity& object = ball.GetEntity();
    for (int i = 0; i < 30 && !object.GetComponent<BubbleBall>(); ++i) Ticks(1);
    BubbleBall* bubble = object.GetComponent<BubbleBall>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(object.Layer(), Layer("IgnoringBalls"));
    EXPECT_NE(bubble->GetSphere(), nullptr);
    float highest = object.GetTransform().Position().y;
    for (int i = 0; i < 300 && object.GetComponent<BubbleBall>(); ++i) {
        Ticks(1);
        // Comparing pointers also catches a bubble that was swapped for a new one, which a plain
        // presence check would miss.
        EXPECT_TRUE(object.GetComponent<BubbleBall>() == nullptr || object.GetComponent<BubbleBall>() == bubble)
            << "one bubble only";
        highest = std::max(highest, object.GetTransform().Position().y);
    }
    EXPECT_GT(highest, 10.f) << "rose to the ceiling";
    ASSERT_EQ(object.GetComponent<BubbleBall>(), nullptr) << "burst at the ceiling";
    // The burst must hand back both the layer and the gravity the ball had before it was bubbled.
    EXPECT_EQ(object.Layer(), Layer("SmallBall0"));
    EXPECT_FLOAT_EQ(ball.GetBody()->GravityScale(), 1);
    Ticks(10);
    EXPECT_LT(ball.GetBody()->Velocity().y, 0) << "falls again";
}

TEST_F(ForceFields, SuctionZonePullsOrdinaryBallsToItsCentreAndLeavesBubbledOnes) {
    eng::Entity& e = GetScene().CreateEntity("Suction");
    auto& circle = e.AddComponent<eng::phys::CircleCollider>();
    circle.SetRadius(4);
    circle.SetTrigger(true);
    e.AddComponent<SuctionZone>().suctionForce = 4;
    SmallBall& right = Ball({3, 0}, "SmallBall0", 0);
    SmallBall& above = Ball({0, 3}, "SmallBall1", 0);
    // This ball has no BubbleBall component; the layer alone marks it as bubbled for the zone.
    SmallBall& bubbled = Ball({-3, 0}, "IgnoringBalls", 0);
    // Its near edge is at x 5.5, clear of the zone's radius of 4.
    SmallBall& outside = Ball({6, 0}, "SmallBall0", 0);
    Ticks(10);
    EXPECT_LT(right.GetBody()->Velocity().x, -0.5f);
    // A pull aimed at the centre leaves no sideways speed on a ball that lies on the axis.
    EXPECT_NEAR(right.GetBody()->Velocity().y, 0, 1e-3f);
    EXPECT_LT(above.GetBody()->Velocity().y, -0.5f);
    EXPECT_NEAR(bubbled.GetBody()->Velocity().Length(), 0, 1e-4f);
    EXPECT_NEAR(outside.GetBody()->Velocity().Length(), 0, 1e-4f);
}

TEST_F(ForceFields, AcceleratorPushesABallRollingOnItAlongItsDirection) {
    for (bool clockwise : {false, true}) {
        GetScene().Clear();
        // Clearing the scene removes the stepper too, and with automatic simulation off nothing
        // would move without a new one.
        GetScene().CreateEntity("Stepper").AddComponent<TickStepper>();
        eng::Entity& belt = Wall({0, 0}, {16, 1});
        auto& accelerator = belt.AddComponent<Accelerator>();
        accelerator.force = 20;
        accelerator.isClockwise = clockwise;
        SmallBall& ball = Ball({0, 1.2f});
        Ticks(30);
        const float vx = ball.GetBody()->Velocity().x;
        // Clockwise pushes towards -x, so the sign is flipped to let one threshold serve both
        // directions.
        EXPECT_GT(clockwise ? -vx : vx, 2.f) << "clockwise " << clockwise;
    }
}

TEST_F(ForceFields, DrawnLineShieldsABallFromARocketBlast) {
    eng::Entity& e = GetScene().CreateEntity("Rocket");
    e.SetLayer(Layer("Rocket"));
    auto& rocket = e.AddComponent<Rocket>();
    rocket.explosionRange = 3;
    // Both balls are 2 units from the rocket, inside its range of 3, so the line is what sets them
    // apart. References are held because the blast destroys the open ball.
    eng::Ref<eng::Entity> open(&Ball({2, 0}).GetEntity());
    eng::Ref<eng::Entity> shielded(&Ball({-2, 0}).GetEntity());
    Line({-1, 0}, {0.3f, 3});
    Ticks(1);
    rocket.Explode();
    Ticks(1);
    EXPECT_FALSE(open);
    EXPECT_TRUE(shielded);
}

}  // namespace
}  // namespace game::test
