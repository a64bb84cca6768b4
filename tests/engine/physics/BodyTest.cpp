/*
 * Runs small physics scenes and checks how bodies and their shapes react to scaling, bad outlines,
 * moves, impulses, type switches and copying. Most tests build entities through the PhysicsScene
 * fixture, advance the world with Step and then read the transform or the body, which must agree.
 * One test works on ConvexDecomposition alone, without stepping. The last one builds its own
 * engine and world, because the order in which they come and go is what it checks.
 */
#include <array>

#include "engine/physics/ConvexDecomposition.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace eng::phys::test {
namespace {

using Bodies = PhysicsScene;

TEST_F(Bodies, ShapesFollowTheEntityScale) {
    Box("Floor", {0, 0}, {20, 1});
    // The floor's top is at y 0.5, so a ball of radius 0.5 comes to rest with its centre at 1.
    Entity& ball = Ball("Ball", {0, 1});
    Step(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.f, 0.02f);
    ball.GetTransform().SetLocalScale({2, 2, 2});  // world radius 1
    Step(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.5f, 0.02f);
    // Non-uniform: the larger axis decides a circle's radius.
    ball.GetTransform().SetLocalScale({0.5f, 3, 1});
    // The radius becomes 0.5 * 3 = 1.5, which puts the resting centre at 0.5 + 1.5 = 2.
    Step(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.f, 0.03f);
}

TEST_F(Bodies, DegenerateShapesAreClampedOrDropped) {
    Entity& flat = Make("Flat", {0, 0});
    auto& box = flat.AddComponent<BoxCollider>();
    box.SetSize({0, 0});
    Entity& zero = Ball("Zero", {3, 0});
    zero.GetTransform().SetLocalScale({0, 0, 0});
    Entity& line = Make("Line", {6, 0});
    auto& poly = line.AddComponent<PolygonCollider>();
    // Four distinct points on one line enclose no area, so no convex piece can come out of them.
    std::vector<Vec2> collinear{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    poly.SetPoints(collinear);
    Entity& dot = Make("Dot", {9, 0});
    auto& edge = dot.AddComponent<EdgeCollider>();
    // Two equal points make an edge of zero length, which must give no shape.
    std::vector<Vec2> one{{0, 0}, {0, 0}};
    edge.SetPoints(one);
    Entity& crossing = Make("Bowtie", {12, 0});
    auto& bowtie = crossing.AddComponent<PolygonCollider>();
    // The first and third sides cross at the origin and the signed area is 0. Nothing is expected
    // of its shape; the steps just have to run through with it in the scene.
    std::vector<Vec2> bow{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
    bowtie.SetPoints(bow);
    Step(10);
    EXPECT_TRUE(box.HasShape());  // clamped to a sliver
    EXPECT_TRUE(ColliderOf(zero).HasShape());
    EXPECT_FALSE(poly.HasShape());
    EXPECT_FALSE(edge.HasShape());
    // Emptying a polygon removes its shape; filling it again brings it back.
    std::vector<Vec2> tri{{0, 0}, {1, 0}, {0, 1}};
    poly.SetPoints(tri);
    Step();
    EXPECT_TRUE(poly.HasShape());
    poly.Clear();
    Step();
    EXPECT_FALSE(poly.HasShape());
}

TEST_F(Bodies, DecompositionCoversConcaveOutlinesWithSmallConvexPieces) {
    ConvexDecomposition d;
    struct Case {
        std::vector<Vec2> outline;
        // 0 means the area is worked out from the outline further down.
        float area;
    };
    std::vector<Vec2> star;
    // Twenty corners, 18 degrees apart, alternate between radius 1 and 0.4, giving ten spikes with
    // a reflex corner between neighbours.
    for (int i = 0; i < 20; ++i) star.push_back(Rotate({i % 2 ? 0.4f : 1.f, 0}, 18.f * i));
    // Clockwise on purpose: its signed area is -16, yet the pieces must come out
    // counter-clockwise.
    std::vector<Vec2> cw{{-2, 2}, {2, 2}, {2, -2}, {-2, -2}};
    std::vector<Vec2> bigConvex;
    // Already convex, but 24 corners exceed the limit of 8 per piece, so it still has to be split.
    for (int i = 0; i < 24; ++i) bigConvex.push_back(Rotate({1, 0}, 15.f * i));
    // The first outline is a U: a 4 by 4 square less a notch 2 wide and 3 deep, 16 - 6 = 10.
    const Case cases[] = {
        {{{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}}, 10.f},
        {cw, 16.f},
        {star, 0},
        {bigConvex, 0},
    };
    for (const auto& c : cases) {
        std::vector<Vec2> points;
        std::vector<int> starts;
        d.Decompose(c.outline, points, starts);
        ASSERT_FALSE(starts.empty());
        float total = 0;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            std::size_t from = static_cast<std::size_t>(starts[i]);
            // starts holds the index of the first point of a piece; a piece ends where the next
            // one begins, and the last runs to the end of points.
            std::size_t to = i + 1 < starts.size() ? static_cast<std::size_t>(starts[i + 1]) : points.size();
            EXPECT_LE(to - from, 8u);
            float area = 0;
            for (std::size_t k = from; k < to; ++k) {
                // Indices wrap inside the piece. With from 4 and to 8, k = 7 gives b = points[4]
                // and n = points[4 + (9 - 8)] = points[5].
                Vec2 a = points[k], b = points[k + 1 < to ? k + 1 : from],
                     n = points[k + 2 < to ? k + 2 : from + (k + 2 - to)];
                EXPECT_GE(Cross(b - a, n - b), -1e-5f);  // convex, counter-clockwise
                // Shoelace sum, which is twice the piece's area until it is halved below.
                area += Cross(a, b);
            }
            total += area * 0.5f;
        }
        float expected = c.area;
        if (expected == 0) {
            for (std::size_t k = 0; k < c.outline.size(); ++k)
                expected += Cross(c.outline[k], c.outline[(k + 1) % c.outline.size()]) * 0.5f;
        }
        // The absolute value lets clockwise outlines match. A gap or an overlap between pieces
        // would shift the total.
        EXPECT_NEAR(total, std::fabs(expected), 1e-3f);
    }
}

TEST_F(Bodies, MovePositionReachesTheTargetInOneStepAndKeepsVelocity) {
    physics.SetGravity({0, 0});
    Entity& k = Ball("Kinematic", {0, 0}, 0.5f, BodyType::Kinematic);
    BodyOf(k).MovePosition({1, 0.5f});
    Step();
    EXPECT_NEAR(BodyOf(k).Position().x, 1.f, 1e-4f);
    EXPECT_NEAR(k.GetTransform().Position().y, 0.5f, 1e-4f);
    EXPECT_EQ(BodyOf(k).Velocity(), Vec2(0, 0));
    // No new target was set, so staying put shows that one step used the move up.
    Step();
    EXPECT_NEAR(BodyOf(k).Position().x, 1.f, 1e-4f);
    // A step of zero keeps the move pending and changes nothing.
    BodyOf(k).MovePosition({2.5f, 0.5f});
    physics.Simulate(0);
    EXPECT_NEAR(BodyOf(k).Position().x, 1.f, 1e-4f);
    Step();
    EXPECT_NEAR(BodyOf(k).Position().x, 2.5f, 1e-4f);
    // A transform edit teleports the body before the next step.
    k.GetTransform().SetPosition({-4, 2, 0});
    Step();
    EXPECT_NEAR(BodyOf(k).Position().x, -4.f, 1e-4f);
}

TEST_F(Bodies, MassForcesAndTypeSwitches) {
    physics.SetGravity({0, 0});
    Entity& light = Ball("Light", {0, 0});
    Entity& heavy = Ball("Heavy", {0, 3});
    // The same impulse of 1 gives 1 / 1 = 1 to the light ball and 1 / 4 = 0.25 to the heavy one.
    BodyOf(heavy).SetMass(4);
    BodyOf(light).AddForce({1, 0}, ForceMode::Impulse);
    BodyOf(heavy).AddForce({1, 0}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(BodyOf(light).Velocity().x, 1.f, 1e-3f);
    EXPECT_NEAR(BodyOf(heavy).Velocity().x, 0.25f, 1e-3f);
    BodyOf(heavy).SetAngularVelocity(90);
    // 50 steps of 0.02 s make one second, so 90 degrees per second turns the ball by about 90
    // degrees.
    Step(50);
    EXPECT_NEAR(BodyOf(heavy).Rotation(), 90.f + 90.f * 0.02f, 5.f);  // angular drag 0.05 slows it a little
    BodyOf(light).SetBodyType(BodyType::Static);
    Step(10);
    EXPECT_EQ(BodyOf(light).Velocity(), Vec2(0, 0));
    float x = BodyOf(light).Position().x;
    BodyOf(light).SetBodyType(BodyType::Dynamic);
    BodyOf(light).SetVelocity({0, 2});
    Step(10);
    // 10 steps * 0.02 s * 2 units per second = 0.4. The new velocity has no x part, so x must stay
    // where the static phase left it.
    EXPECT_NEAR(BodyOf(light).Position().y, 0.4f, 1e-3f);
    EXPECT_NEAR(BodyOf(light).Position().x, x, 1e-4f);
    EXPECT_NEAR(BodyOf(light).Mass(), 1.f, 1e-6f);
}

TEST_F(Bodies, AutoSimulateStepsOncePerTickAndCopiesSimulate) {
    Box("Floor", {0, 0}, {10, 1});
    Entity& ball = Ball("Ball", {0, 3});
    physics.SetAutoSimulate(true);
    // The world steps itself here; calling Step as well would spoil the count of 60.
    engine.Advance(60, 1.f / 50.f);  // one tick per frame
    EXPECT_EQ(physics.StepCount(), 60u);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.f, 0.05f);
    // Instantiated copies keep the authored fields and simulate on their own.
    Entity& copy = GetScene().Instantiate(ball, Vec3{4, 3, 0}, Quat{});
    ASSERT_NE(copy.GetComponent<Body>(), nullptr);
    EXPECT_TRUE(copy.GetComponent<Body>()->IsSimulated());
    // The floor reaches from x -5 to 5, so the copy at x 4 still has ground below it.
    engine.Advance(60, 1.f / 50.f);
    EXPECT_NEAR(copy.GetTransform().Position().y, 1.f, 0.05f);  // landed on the floor beside the original
    EXPECT_NEAR(copy.GetTransform().Position().x, 4.f, 0.05f);
}

}  // namespace
}  // namespace eng::phys::test

namespace eng::phys::test {
namespace {

TEST(PhysicsWorld, AdoptsComponentsThatWentLiveBeforeItAndLetsThemGoWhenItEnds) {
    Engine engine;
    Entity& ball = engine.ActiveScene().CreateEntity("Ball");
    ball.GetTransform().SetPosition({0, 5, 0});
    auto& body = ball.AddComponent<Body>();
    ball.AddComponent<CircleCollider>();
    EXPECT_FALSE(body.IsSimulated());
    {
        // The inner block ends the world while the engine, the ball and its components live on.
        Physics2D physics;
        engine.AddSystem(physics);
        // Adoption happens on adding the system, before any step has run.
        EXPECT_TRUE(body.IsSimulated());
        physics.Simulate(0.1f);
        EXPECT_LT(ball.GetTransform().Position().y, 5.f);
    }
    EXPECT_FALSE(body.IsSimulated());
    engine.ActiveScene().Destroy(ball);  // no world any more: nothing to leave
    engine.Advance(1);
}

}  // namespace
}  // namespace eng::phys::test
