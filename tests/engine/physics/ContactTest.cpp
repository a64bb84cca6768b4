#include <array>

#include "tests/engine/physics/PhysicsScene.h"

namespace eng::phys::test {
namespace {

using Contacts = PhysicsScene;

TEST_F(Contacts, BallRestsOnStaticBoxWithOneEnterAndBeginData) {
    Entity& floor = Box("Floor", {0, 0}, {10, 1});
    Entity& ball = Ball("Ball", {0, 3});
    auto& rec = ball.AddComponent<Recorder>();
    auto& floorRec = floor.AddComponent<Recorder>();
    Step(150);

    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.02f);
    EXPECT_LT(BodyOf(ball).Velocity().Length(), 0.05f);
    EXPECT_EQ(rec.contactEnter, 1);
    EXPECT_EQ(rec.contactExit, 0);
    EXPECT_GT(rec.contactStay, 100);
    EXPECT_EQ(floorRec.contactEnter, 1);
    // The normal points from the other collider into the receiver.
    EXPECT_NEAR(rec.enterNormal.y, 1.f, 1e-3f);
    EXPECT_NEAR(floorRec.enterNormal.y, -1.f, 1e-3f);
    ASSERT_FALSE(rec.enterPoints.empty());
    EXPECT_NEAR(rec.enterPoints[0].point.y, 0.5f, 0.05f);
    // Taken before the solver stopped the fall: about sqrt(2 g h) = 5.5 upwards, seen from the ball.
    EXPECT_GT(rec.enterRelativeVelocity.y, 4.f);
    EXPECT_LT(floorRec.enterRelativeVelocity.y, -4.f);

    std::array<ContactPoint, 4> buffer;
    int n = ColliderOf(ball).GetContacts(buffer);
    ASSERT_GE(n, 1);
    EXPECT_EQ(buffer[0].otherCollider, &ColliderOf(floor));
    EXPECT_NEAR(buffer[0].normal.y, 1.f, 1e-3f);
    EXPECT_TRUE(ColliderOf(ball).IsTouching(ColliderOf(floor)));
}

// Takes the contact enter only.
struct EnterOnly : Component {
    int enters = 0;
    void OnContactEnter(const Collision&) override { ++enters; }
};
// Takes no physics callback (a renderer, say).
struct TakesNone : Component {};

TEST_F(Contacts, CallbacksGoOnlyToComponentsThatTakeThemAndStaysOnlyWhereWanted) {
    Box("Floor", {0, 0}, {20, 1});
    Entity& a = Ball("A", {-3, 3});
    a.AddComponent<TakesNone>();
    auto& enterOnly = a.AddComponent<EnterOnly>();
    Entity& b = Ball("B", {3, 3});
    auto& rec = b.AddComponent<Recorder>();
    b.AddComponent<TakesNone>();
    Step(150);
    EXPECT_EQ(enterOnly.enters, 1);
    EXPECT_EQ(rec.contactEnter, 1);
    EXPECT_GT(rec.contactStay, 100);
    // Both rest: each step hands out B's stay and nothing else.
    const std::uint64_t before = physics.CallbackCount();
    const int stays = rec.contactStay;
    Step(20);
    EXPECT_EQ(rec.contactStay - stays, 20);
    EXPECT_EQ(physics.CallbackCount() - before, 20u);
    // A new component of a known class is not asked again.
    Entity& c = Ball("C", {0, 3});
    auto& quiet = c.AddComponent<TakesNone>();
    Step();
    EXPECT_FALSE(quiet.MayWant(Component::ContactEnterHook));
    EXPECT_FALSE(quiet.MayWant(Component::ContactStayHook));
    EXPECT_TRUE(c.AddComponent<Recorder>().MayWant(Component::ContactStayHook));
}

TEST_F(Contacts, WriteBackKeepsDepthAndTiltOfTheTransform) {
    Box("Ramp", {0, 0}, {20, 1}).GetTransform().SetRotation(Quat::FromZ(-20));
    Entity& ball = Ball("Ball", {0, 2});
    ball.GetTransform().SetPosition({0, 2, 1.5f});
    ball.GetTransform().SetRotation(Quat::Euler(30, 10, 0));
    Step(60);
    Vec3 p = ball.GetTransform().Position();
    EXPECT_NEAR(p.z, 1.5f, 1e-5f);
    EXPECT_GT(p.x, 0.5f);  // rolled down the ramp
    Vec3 e = ball.GetTransform().EulerAngles();
    EXPECT_NEAR(e.x, 30.f, 0.05f);
    EXPECT_NEAR(e.y, 10.f, 0.05f);
    EXPECT_NEAR(mathf::DeltaAngle(e.z, BodyOf(ball).Rotation()), 0.f, 0.05f);
    EXPECT_GT(std::fabs(BodyOf(ball).AngularVelocity()), 10.f);  // it turns as it rolls
}

// A trigger reshaped every step, in place and through piece-count changes, keeps one continuous pair.
TEST_F(Contacts, TriggerEntersStaysAndExitsOnceAcrossTwentyRebuilds) {
    Entity& zone = Make("Zone", {0, 0});
    auto& poly = zone.AddComponent<PolygonCollider>();
    poly.SetTrigger(true);
    const std::vector<Vec2> square{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    const std::vector<Vec2> cup{{-2, -2},  {2, -2},    {2, 2},     {0.5f, 2},
                                {0.5f, 0}, {-0.5f, 0}, {-0.5f, 2}, {-2, 2}};
    poly.SetPoints(square);
    auto& zoneRec = zone.AddComponent<Recorder>();
    Entity& ball = Ball("Ball", {0, -1}, 0.25f);
    BodyOf(ball).SetGravityScale(0);
    auto& ballRec = ball.AddComponent<Recorder>();
    Step(40);  // the ball falls asleep inside
    ASSERT_FALSE(BodyOf(ball).IsAwake());

    for (int i = 0; i < 20; ++i) {
        switch (i % 4) {
            case 0:
                poly.SetPoints(cup);
                break;  // more pieces
            case 1:
                poly.SetPoints(square);
                break;  // fewer pieces
            case 2:
                zone.GetTransform().SetLocalScale({1.1f + 0.01f * i, 1.f, 1.f});
                break;  // scaled in place
            case 3:
                poly.SetOffset({0.01f * i, 0});
                break;  // moved in place
        }
        Step();
    }
    EXPECT_EQ(zoneRec.triggerEnter, 1);
    EXPECT_EQ(zoneRec.triggerExit, 0);
    EXPECT_EQ(ballRec.triggerEnter, 1);
    EXPECT_EQ(zoneRec.triggerStay, 39 + 20);  // one per step after the enter, none missed

    BodyOf(ball).SetPosition({10, 0});
    Step();
    EXPECT_EQ(zoneRec.triggerExit, 1);
    EXPECT_EQ(ballRec.triggerExit, 1);
    EXPECT_EQ(zoneRec.log, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST_F(Contacts, ConcavePolygonIsOneTrigger) {
    // A U: the ball slides along its bottom bar across several convex pieces.
    Entity& zone = Make("U", {0, 0});
    auto& poly = zone.AddComponent<PolygonCollider>();
    poly.SetTrigger(true);
    std::vector<Vec2> u{{-3, -1}, {3, -1}, {3, 3}, {2, 3}, {2, 0}, {-2, 0}, {-2, 3}, {-3, 3}};
    poly.SetPoints(u);
    auto& rec = zone.AddComponent<Recorder>();
    Entity& ball = Ball("Ball", {-5, -0.5f}, 0.2f);
    BodyOf(ball).SetGravityScale(0);
    BodyOf(ball).SetVelocity({5, 0});
    Step();
    EXPECT_GT(poly.PieceCount(), 1);
    Step(100);
    EXPECT_GT(ball.GetTransform().Position().x, 5.f);
    EXPECT_EQ(rec.triggerEnter, 1);
    EXPECT_EQ(rec.triggerExit, 1);
    EXPECT_GT(rec.triggerStay, 40);

    // Containment follows the outline, not its hull.
    EXPECT_TRUE(poly.OverlapPoint({-2.5f, 2.5f}));
    EXPECT_TRUE(poly.OverlapPoint({0, -0.5f}));
    EXPECT_FALSE(poly.OverlapPoint({0, 2}));
    std::array<Collider*, 4> found{};
    EXPECT_EQ(physics.OverlapPoint({-2.5f, -0.5f}, found), 1);
    EXPECT_EQ(found[0], &poly);
}

TEST_F(Contacts, KinematicTriggerSeesStaticColliderThatTheSolverWouldSkip) {
    Entity& wall = Box("Wall", {0, 0}, {1, 1});
    auto& wallRec = wall.AddComponent<Recorder>();
    Entity& mover = Ball("Mover", {-3, 0}, 0.5f, BodyType::Kinematic);
    ColliderOf(mover).SetTrigger(true);
    auto& moverRec = mover.AddComponent<Recorder>();
    BodyOf(mover).SetVelocity({5, 0});
    // A solid kinematic body passes without events unless it asks for full contacts.
    Entity& ghost = Ball("Ghost", {-3, 3}, 0.5f, BodyType::Kinematic);
    Box("Shelf", {0, 3}, {1, 1});
    auto& ghostRec = ghost.AddComponent<Recorder>();
    BodyOf(ghost).SetVelocity({5, 0});
    Entity& saw = Ball("Saw", {-3, 6}, 0.5f, BodyType::Kinematic);
    BodyOf(saw).SetUseFullKinematicContacts(true);
    Box("Line", {0, 6}, {1, 1});
    auto& sawRec = saw.AddComponent<Recorder>();
    BodyOf(saw).SetVelocity({5, 0});

    Step(20);
    EXPECT_EQ(moverRec.triggerEnter, 1);
    EXPECT_EQ(wallRec.triggerEnter, 1);
    EXPECT_TRUE(ColliderOf(mover).IsTouching(ColliderOf(wall)));
    EXPECT_EQ(sawRec.contactEnter, 1);
    ASSERT_FALSE(sawRec.enterPoints.empty());
    EXPECT_NEAR(sawRec.enterNormal.x, -1.f, 1e-3f);  // pushed back by the line it runs into
    std::array<ContactPoint, 10> points;
    EXPECT_GE(ColliderOf(saw).GetContacts(points), 1);
    Step(40);
    EXPECT_EQ(moverRec.triggerExit, 1);
    EXPECT_EQ(wallRec.triggerExit, 1);
    EXPECT_EQ(sawRec.contactExit, 1);
    EXPECT_EQ(ghostRec.contactEnter + ghostRec.triggerEnter, 0);
}

TEST_F(Contacts, HandlersDestroyAndCreateBodiesDuringDelivery) {
    Entity& floor = Box("Floor", {0, 0}, {20, 1});
    auto& floorRec = floor.AddComponent<Recorder>();
    std::vector<Entity*> balls;
    for (int i = 0; i < 6; ++i) balls.push_back(&Ball("Ball" + std::to_string(i), {-5.f + 2.f * i, 1.2f}));
    // Ball0 destroys itself; Ball1 frees Ball2 at once; Ball3 spawns a new ball; Ball4 disables itself.
    balls[0]->AddComponent<Recorder>().onContactEnter = [&](const Collision&) {
        GetScene().Destroy(*balls[0]);
    };
    balls[1]->AddComponent<Recorder>().onContactEnter = [&](const Collision&) {
        GetScene().DestroyImmediate(*balls[2]);
    };
    Entity* spawned = nullptr;
    balls[3]->AddComponent<Recorder>().onContactEnter = [&](const Collision&) {
        if (!spawned) spawned = &Ball("Spawned", {8, 3});
    };
    balls[4]->AddComponent<Recorder>().onContactEnter = [&](const Collision&) { balls[4]->SetActive(false); };
    Step(30);

    ASSERT_NE(spawned, nullptr);
    EXPECT_LT(spawned->GetTransform().Position().y, 2.9f);  // it simulates from the next step on
    // Every enter the floor saw from a ball that left was followed by its exit.
    int destroyedEnters = 0;
    for (const auto& line : floorRec.log)
        if (line == "enter Ball0" || line == "enter Ball2" || line == "enter Ball4") ++destroyedEnters;
    int destroyedExits = 0;
    for (const auto& line : floorRec.log)
        if (line == "exit Ball0" || line == "exit Ball2" || line == "exit Ball4") ++destroyedExits;
    EXPECT_EQ(destroyedEnters, destroyedExits) << ::testing::PrintToString(floorRec.log);
    EXPECT_EQ(floorRec.contactExit, destroyedExits);
    // Gone from queries before the end-of-frame sweep.
    std::array<Collider*, 16> found{};
    int n = physics.OverlapCircle({-5, 1}, 0.4f, found);
    EXPECT_EQ(n, 0);
    engine.Advance(1);
    EXPECT_EQ(GetScene().Find("Ball0"), nullptr);
}

TEST_F(Contacts, ExitsOnDisableDestroyAndTriggerFlagChange) {
    Entity& zone = Box("Zone", {0, 0}, {4, 4}, true);
    auto& rec = zone.AddComponent<Recorder>();
    Entity& a = Ball("A", {-1, 0}, 0.3f);
    Entity& b = Ball("B", {1, 0}, 0.3f);
    BodyOf(a).SetGravityScale(0);
    BodyOf(b).SetGravityScale(0);
    Step(2);
    ASSERT_EQ(rec.triggerEnter, 2);
    ColliderOf(a).SetEnabled(false);
    EXPECT_EQ(rec.triggerExit, 1);  // at once, not after the next step
    GetScene().Destroy(b);
    EXPECT_EQ(rec.triggerExit, 2);
    ColliderOf(a).SetEnabled(true);
    Step();
    EXPECT_EQ(rec.triggerEnter, 3);
    // Becoming solid ends the trigger pair and starts a contact pair.
    ColliderOf(zone).SetTrigger(false);
    EXPECT_EQ(rec.triggerExit, 3);
    Step();
    EXPECT_EQ(rec.contactEnter, 1);
}

}  // namespace
}  // namespace eng::phys::test
