// Movers, rotators, tubes and teleports on real physics, built in code; the chunk activation is raised
// through the real activation component.
#include <cmath>

#include "game/balls/CollisionDetector.h"
#include "game/mechanics/AuthoredPath.h"
#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"
#include "game/mechanics/MechanicsRotator.h"
#include "game/mechanics/ObstacleMover.h"
#include "game/mechanics/ObstacleMoverByButton.h"
#include "game/mechanics/TapButton.h"
#include "game/mechanics/Teleport.h"
#include "game/mechanics/Tube.h"
#include "tests/game/mechanics/BarePhysicsScene.h"

namespace game::test {
namespace {

// Builds movers, tubes, rotators and a teleport from bare components and checks them step by step.
// Movers and tubes are assembled on inactive entities, so that their references are in place
// before they become active: MakeTube activates its tube itself, while Mover leaves that to the
// test. Activate then raises the event that stands for the balls starting to fall. Ticks counts
// physics steps of 0.02 s, so a speed of 10 covers 0.2 units per step.
class MoversAndTubes : public BarePhysicsScene {
protected:
    // A mover over a path from (-6, 0) to (6, 0) carrying a small block on a kinematic trigger body.
    template <class M = ObstacleMover>
    M& Mover(float speed, float delay) {
        eng::Entity& e = GetScene().CreateEntity("Mover");
        e.SetActive(false);  // created once everything is set
        e.AddComponent<AuthoredPath>().points = {{-6, 0, 0}, {6, 0, 0}};
        e.AddComponent<DelayPhysicsActivatorCallbacks>();
        // The mover gets no reference to this object; what marks it is the name taken from
        // ObstacleMover. The visible block is a separate entity, assigned through movableObstacle.
        eng::Entity& driven = GetScene().CreateEntity(ObstacleMover::DrivenObjectName, &e);
        driven.AddComponent<eng::phys::Body>().SetBodyType(eng::phys::BodyType::Kinematic);
        auto& trigger = driven.AddComponent<eng::phys::BoxCollider>();
        trigger.SetSize({1, 1});
        trigger.SetTrigger(true);
        driven.AddComponent<CollisionDetector>();
        eng::Entity& block = GetScene().CreateEntity("Block", &e);
        auto& mover = e.AddComponent<M>();
        mover.movableObstacle.Reset(&block);
        mover.speed = speed;
        mover.delayBeforeChangeMoveDirection = delay;
        mover.endOfPathInstruction = eng::EndOfPath::Reverse;
        // Still inactive, so the caller can add settings such as the tap button before switching
        // it on.
        return mover;
    }
    // The component's entity must carry the callbacks component, as the ones built by Mover and
    // MakeTube do.
    static void Activate(eng::Component& c) { c.GetComponent<DelayPhysicsActivatorCallbacks>()->ActivatePhysicsEvent.Invoke(); }
    static float DrivenX(const ObstacleMover& m) { return m.GetDrivenBody()->Position().x; }

    // A straight tube from top to bottom, with mouths 3.6 wide and connectors at both ends; `angle`
    // turns the whole tube about its origin.
    Tube& MakeTube(eng::Vec2 origin, float angle, eng::Vec2 top, eng::Vec2 bottom) {
        eng::Entity& e = GetScene().CreateEntity("Tube");
        e.SetActive(false);
        e.GetTransform().SetPosition({origin, 0});
        e.GetTransform().SetEulerAngles({0, 0, angle});
        e.AddComponent<eng::phys::Body>().SetBodyType(eng::phys::BodyType::Static);
        e.AddComponent<DelayPhysicsActivatorCallbacks>();
        const eng::Vec2 along = (top - bottom).Normalized();
        // The rotation that points a child's up axis along the tube towards its top: (0, 1) gives
        // 0 degrees and (1, 0) gives -90. Parts at the bottom add 180 and so face outwards the
        // other way.
        const float upAngle = std::atan2(-along.x, along.y) * 180 / 3.14159265f;
        // Positions and angles are local, so the parts follow the tube's own origin and rotation.
        auto child = [&](const char* name, eng::Vec2 pos, float rot) -> eng::Entity& {
            eng::Entity& c = GetScene().CreateEntity(name, &e);
            c.GetTransform().SetLocalPosition({pos, 0});
            c.GetTransform().SetLocalEulerAngles({0, 0, rot});
            return c;
        };
        auto mouth = [&](const char* name, eng::Vec2 pos, float rot) {
            auto& poly = child(name, pos, rot).AddComponent<eng::phys::PolygonCollider>();
            poly.SetTrigger(true);
            // A box 3.6 wide and 2 high, with an extra point halfway up each side.
            const std::vector<eng::Vec2> pts{{-1.8f, 1}, {-1.8f, 0}, {-1.8f, -1}, {1.8f, -1}, {1.8f, 0}, {1.8f, 1}};
            poly.SetPathCount(1);
            poly.SetPath(0, pts);
            return &poly;
        };
        auto connector = [&](const char* name, eng::Vec2 pos, float rot, TypeTubeCollider type) {
            eng::Entity& c = child(name, pos, rot);
            auto& circle = c.AddComponent<eng::phys::CircleCollider>();
            circle.SetRadius(0.4f);
            circle.SetTrigger(true);
            auto& tc = c.AddComponent<TubeConnector>();
            tc.type = type;
            return &tc;
        };
        auto& tube = e.AddComponent<Tube>();
        // The mouths sit 0.2 beyond the ends and the connectors 0.3. For a top at y = 4 that puts
        // the mouth's centre at 4.2, spanning 3.2 to 5.2, and the connector at 4.3.
        tube.topCollider.Reset(mouth("Top", top + along * 0.2f, upAngle));
        tube.bottomCollider.Reset(mouth("Bottom", bottom - along * 0.2f, upAngle + 180));
        tube.topConnector.Reset(connector("TopConnector", top + along * 0.3f, upAngle, TypeTubeCollider::Top));
        tube.bottomConnector.Reset(connector("BottomConnector", bottom - along * 0.3f, upAngle + 180, TypeTubeCollider::Bottom));
        // Each connector also points back to its tube, which lets a neighbour that finds the
        // connector reach the tube behind it.
        tube.topConnector->tube.Reset(&tube);
        tube.bottomConnector->tube.Reset(&tube);
        // The path runs from top to bottom.
        tube.startPath = {eng::Ref<eng::Entity>(&child("P0", top, upAngle)), eng::Ref<eng::Entity>(&child("P1", bottom, upAngle + 180))};
        e.SetActive(true);
        return tube;
    }
};

TEST_F(MoversAndTubes, MoverHeldByALineAcrossItsBodyStartsWhenTheLineGoes) {
    ObstacleMover& mover = Mover(3, 0.1f);
    mover.GetEntity().SetActive(true);
    // The line stands on the path's starting point, so it crosses the driven body from the outset.
    eng::Entity& line = Line({-6, 0}, {0.4f, 3});
    Ticks(2);
    Activate(mover);
    Ticks(10);
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_NEAR(DrivenX(mover), -6, 1e-3f);
    GetScene().Destroy(line);
    Ticks(10);
    EXPECT_TRUE(mover.IsMoving());
    // Ten steps at speed 3 cover at most 0.6, so half of that leaves room for a late start.
    EXPECT_GT(DrivenX(mover), -6 + 0.3f);
}

TEST_F(MoversAndTubes, MoverMeetingALineStandsShakesOncePerStepPlusOneAndTravelsBack) {
    ObstacleMover& mover = Mover(10, 0.1f);
    mover.GetEntity().SetActive(true);
    // The body's half width of 0.5 and the line's of 0.2 make them meet near x = -0.7, roughly 27
    // steps from the start and well inside the guard of 100.
    Line({0, 0}, {0.4f, 3});
    Ticks(1);
    Activate(mover);
    int guard = 0;
    while (mover.GetDirection() != 0 && guard++ < 100) Ticks(1);
    ASSERT_EQ(mover.GetDirection(), 0);
    const float standing = DrivenX(mover);
    EXPECT_LT(standing, 0);
    Ticks(3);
    EXPECT_NEAR(DrivenX(mover), standing, 1e-3f) << "stands while shaking";
    // Eight ticks have now passed since the stop, enough for the six shakes and the turn back.
    Ticks(5);
    EXPECT_EQ(mover.GetShakeCount(), 6) << "0.1 s / 0.02 s shakes plus one";
    EXPECT_EQ(mover.GetDirection(), -1);
    Ticks(5);
    EXPECT_LT(DrivenX(mover), standing - 0.5f);
}

TEST_F(MoversAndTubes, ButtonMoverIgnoresTapsWhileRunningAndTheNextTapSendsItBack) {
    // At speed 30 a step covers 0.6, so the 12 units take about 20 steps. The 0.7 tolerance at the
    // ends is a little more than one step.
    auto& mover = Mover<ObstacleMoverByButton>(30, 0.1f);
    eng::Entity& buttonObject = GetScene().CreateEntity("Button");
    auto& button = buttonObject.AddComponent<TapButton>();
    mover.tapButton.Reset(&button);
    mover.GetEntity().SetActive(true);
    Ticks(1);
    button.OnButtonClickEvent.Invoke();
    Ticks(5);
    const float mid = DrivenX(mover);
    EXPECT_GT(mid, -6 + 1);
    // A tap obeyed here would turn the mover round in mid-path, and it would not finish at the far
    // end.
    button.OnButtonClickEvent.Invoke();
    Ticks(40);
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_NEAR(DrivenX(mover), 6, 0.7f) << "ran to the far end once";
    button.OnButtonClickEvent.Invoke();
    Ticks(40);
    EXPECT_NEAR(DrivenX(mover), -6, 0.7f) << "the next tap sends it back";
}

TEST_F(MoversAndTubes, ReverseRotatorSwingsBackAndForthAndFlipsItsArrowAndIgnoresTapsMidTurn) {
    eng::Entity& parent = GetScene().CreateEntity("Beam");
    // The rotator sits on a child and turns its parent, so the angle is read from the beam.
    eng::Entity& button = GetScene().CreateEntity("Rotator", &parent);
    eng::Entity& arrow = GetScene().CreateEntity("Arrow", &button);
    auto& rotator = button.AddComponent<MechanicsRotator>();
    rotator.currentType = MechanicsRotator::Type::Reverse;
    rotator.arrowSprite.Reset(&arrow);
    int heard = 0;
    rotator.SetOnTapListener([&] { ++heard; });
    Ticks(1);
    auto angle = [&] { return parent.GetTransform().EulerAngles().z; };
    rotator.Tap();
    Ticks(3);
    rotator.Tap();  // mid-turn
    Ticks(20);
    // Adding 90 before folding turns the expected -90, or 270, into 0 and avoids a comparison
    // across the wrap.
    EXPECT_NEAR(std::remainder(angle() + 90, 360.f), 0, 0.5f) << "first turn from Right is clockwise";
    EXPECT_LT(arrow.GetTransform().LocalScale().x, 0);
    // Two taps so far but one heard: the tap in mid-turn does not reach the listener either.
    EXPECT_EQ(heard, 1);
    rotator.Tap();
    Ticks(20);
    EXPECT_NEAR(std::remainder(angle(), 360.f), 0, 0.5f) << "and back";
    EXPECT_GT(arrow.GetTransform().LocalScale().x, 0);
    EXPECT_EQ(heard, 2);
}

TEST_F(MoversAndTubes, RotatorOnATubeTurnsTheTubeItselfWhichRejoinsAndIgnoresASecondTap) {
    Tube& upper = MakeTube({0, 10}, 0, {0, 4}, {0, -4});
    // Turned by 90, this tube lies flat with its ends at (-3, 2) and (3, 2), away from the upper
    // tube's end at (0, 6). Upright, its top comes to (0, 5) and the two can join.
    Tube& lower = MakeTube({0, 2}, 90, {0, 3}, {0, -3});
    eng::Entity& button = GetScene().CreateEntity("Rotator", &lower.GetEntity());
    auto& rotator = button.AddComponent<MechanicsRotator>();
    Ticks(1);
    EXPECT_FALSE(upper.GetBottomTube().has_value());
    rotator.Tap();
    EXPECT_TRUE(lower.IsTurning());
    Ticks(5);
    rotator.Tap();
    // The turn is requested both through the button and on the tube directly; either one accepted
    // in mid-turn would spoil the final angle of 0.
    lower.Rotate90R();
    Ticks(15);
    EXPECT_FALSE(lower.IsTurning());
    EXPECT_NEAR(std::remainder(lower.GetTransform().EulerAngles().z, 360.f), 0, 0.5f) << "one 90 degree turn";
    ASSERT_TRUE(upper.GetBottomTube().has_value());
    EXPECT_EQ(upper.GetBottomTube()->tube, &lower);
    ASSERT_TRUE(lower.GetTopTube().has_value());
    EXPECT_EQ(lower.GetTopTube()->tube, &upper);
    // The lower tube's top has found the upper tube by its bottom connector.
    EXPECT_EQ(lower.GetTopTube()->typeTubeCollider, TypeTubeCollider::Bottom);
}

TEST_F(MoversAndTubes, JoinedTubesCarryABallFromTheFirstsTopOutOfTheSecondsFarEnd) {
    Tube& upper = MakeTube({0, 10}, 0, {0, 4}, {0, -4});
    // Its top end is at y = 3 and the upper tube's bottom end at y = 6; across this gap they still
    // count as joined.
    Tube& lower = MakeTube({0, 0}, 0, {0, 3}, {0, -3});
    // At y = 14.5 the ball starts inside the upper mouth, which spans 13.2 to 15.2, so position is
    // not what keeps it out.
    SmallBall& early = Ball({0, 14.5f}, "SmallBall0", 0);
    Ticks(5);
    EXPECT_EQ(upper.GetCarriedCount(), 0) << "no ball is taken before the balls fall";
    ASSERT_TRUE(upper.GetBottomTube().has_value());
    Activate(upper);
    Activate(lower);
    // Removed so that it cannot enter the tube ahead of the ball being followed.
    GetScene().Destroy(early.GetEntity());
    SmallBall& ball = Ball({0, 16});
    bool carried = false, shot = false;
    for (int i = 0; i < 200 && !shot; ++i) {
        Ticks(1);
        // The flag stays set once the lower tube has held the ball. The ball is dynamic before it
        // enters as well, so without the flag the loop would end on its first pass.
        carried = carried || lower.GetCarriedCount() > 0;
        shot = carried && ball.GetBody()->IsDynamic();
    }
    ASSERT_TRUE(shot);
    // The free bottom end lies 1.5 beyond the mouth; the ball leaves there downwards with impulse 5.
    EXPECT_NEAR(ball.GetBody()->Position().y, -3 - 1.5f, 0.6f);
    EXPECT_LT(ball.GetBody()->Velocity().y, -4);
}

TEST_F(MoversAndTubes, SteepTubeTakesBallsOnlyAtItsUpperMouth) {
    Tube& tube = MakeTube({0, 0}, 0, {0, 4}, {0, -4});
    Ticks(1);
    EXPECT_TRUE(tube.TopCollider()->Enabled());
    EXPECT_FALSE(tube.BottomCollider()->Enabled());
}

TEST_F(MoversAndTubes, TeleportedBallLeavesNearTheExitGrowsBackAndIsNotSentAgainInTransit) {
    eng::Entity& exit = GetScene().CreateEntity("Exit");
    exit.GetTransform().SetPosition({20, 0, 0});
    exit.GetTransform().SetEulerAngles({0, 0, 90});  // up is -x: balls leave towards +x
    eng::Entity& e = GetScene().CreateEntity("Teleport");
    auto& circle = e.AddComponent<eng::phys::CircleCollider>();
    circle.SetRadius(1.5f);
    circle.SetTrigger(true);
    auto& teleport = e.AddComponent<Teleport>();
    teleport.OtherEnd.Reset(&exit);
    teleport.ShootForce = 5;
    SmallBall& ball = Ball({0, 3});
    eng::Entity& object = ball.GetEntity();
    // Stops at the first frame of transit, before the ball has moved far from the exit.
    for (int i = 0; i < 30 && !teleport.IsInTransit(object); ++i) engine.Advance(1, 1.f / 60);
    ASSERT_TRUE(teleport.IsInTransit(object));
    EXPECT_LE(eng::Distance(ball.GetBody()->Position(), {20, 0}), 2.f + 0.2f);
    EXPECT_GT(ball.GetBody()->Velocity().x, 2);
    EXPECT_EQ(teleport.GetTransitCount(), 2) << "the ball and its look-alike";
    // Back through the entrance while in transit: not sent again.
    ball.GetBody()->SetPosition({0, 0});
    engine.Advance(2, 1.f / 60);
    // The ball is still near the entrance, about 20 from the exit. Sent again, it would be back
    // within about 2.
    EXPECT_GT(eng::Distance(ball.GetBody()->Position(), {20, 0}), 5.f);
    // Half a second is enough for the transit to end and the ball to regain full size.
    engine.Advance(30, 1.f / 60);
    EXPECT_FALSE(teleport.IsInTransit(object));
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1);
}

}  // namespace
}  // namespace game::test
