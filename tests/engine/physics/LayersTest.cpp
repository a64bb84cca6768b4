/*
 * Checks the layer table (names, numbers, masks, collision matrix) and then its effect on a
 * running simulation. The table is reached through static calls, so what one test loads or changes
 * is still there for the next; both fixtures reload the default table in TearDown for that reason.
 * The table tests need no physics world, while the physics tests put entities on layers, step the
 * world and read positions or Recorder counts.
 */
#include <fstream>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace eng::phys::test {
namespace {

class LayerTable : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test compares against a table
    // that did not load.
    void SetUp() override { ASSERT_TRUE(Layers::LoadDefault()); }
    void TearDown() override { Layers::LoadDefault(); }
};

TEST_F(LayerTable, FixedNumbersAndEveryNamedLayer) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Border"), 12);
    EXPECT_EQ(Layers::NameToLayer("SmallBall0"), 16);
    EXPECT_EQ(Layers::NameToLayer("IgnoringBalls"), 30);
    EXPECT_EQ(Layers::NameToLayer("IgnoringBalls2"), 31);
    // For these names the exact number is left open: each must exist and map back to the same
    // name.
    for (const char* name :
         {"SmallBall1", "BallNotCollidingWithBalls", "Anchor", "NotDrawingMask", "AllowDrawingLayer", "Bomb",
          "Rocket", "LassoElement", "LassoElementBroken", "ObstacleCriticalCollider", "ObstacleNotActive"}) {
        int n = Layers::NameToLayer(name);
        EXPECT_GE(n, 0) << name;
        EXPECT_EQ(Layers::LayerToName(n), name);
    }
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    // An unknown name adds no bit and does not spoil the others: bits 16 and 30 give 0x40010000.
    EXPECT_EQ(Layers::GetMask({"SmallBall0", "IgnoringBalls", "NoSuchLayer"}), (1u << 16) | (1u << 30));
    EXPECT_FALSE(Layers::Tags().empty());
}

TEST_F(LayerTable, MatrixHasThePropertiesTheGameRelies) {
    struct Case {
        const char* a;
        const char* b;
        bool collide;
    };
    const Case cases[] = {
        {"Border", "SmallBall0", true},
        {"Border", "SmallBall1", true},
        {"Border", "BallNotCollidingWithBalls", true},
        {"Border", "IgnoringBalls", true},
        {"Border", "IgnoringBalls2", true},
        {"SmallBall0", "SmallBall0", true},
        {"SmallBall1", "SmallBall1", true},
        {"BallNotCollidingWithBalls", "SmallBall0", false},
        {"BallNotCollidingWithBalls", "SmallBall1", false},
        {"BallNotCollidingWithBalls", "BallNotCollidingWithBalls", false},
        {"BallNotCollidingWithBalls", "IgnoringBalls", false},
        {"BallNotCollidingWithBalls", "Default", true},
        {"IgnoringBalls", "SmallBall0", false},
        {"IgnoringBalls2", "SmallBall1", false},
        {"IgnoringBalls", "Border", true},
        {"LassoElementBroken", "SmallBall0", false},
        {"LassoElementBroken", "IgnoringBalls2", false},
        {"ObstacleNotActive", "SmallBall1", false},
        {"ObstacleNotActive", "BallNotCollidingWithBalls", false},
        {"LassoElement", "Default", true},
        {"LassoElement", "ObstacleCriticalCollider", true},
    };
    for (const auto& c : cases) {
        // The rows give one order of each pair, and both orders are asked because the matrix has
        // to be symmetric.
        int a = Layers::NameToLayer(c.a), b = Layers::NameToLayer(c.b);
        EXPECT_EQ(Layers::Collides(a, b), c.collide) << c.a << " / " << c.b;
        EXPECT_EQ(Layers::Collides(b, a), c.collide) << c.b << " / " << c.a;
    }
}

TEST_F(LayerTable, BrokenOrMissingFileFallsBackWithAClearError) {
    std::string path = ::testing::TempDir() + "physics_broken.json";
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"layers": {"Default": 0, "Border": 13, "SmallBall0": 16, "IgnoringBalls": 30, "IgnoringBalls2": 31}})",
         "\"Border\" must be layer 12"},
        {R"({"layers": {"Default": 0, "Border": 12, "SmallBall0": 16, "IgnoringBalls": 30, "IgnoringBalls2": 31},
             "noCollision": [["Border", "Nope"]]})",
         "unknown layer \"Nope\""},
    };
    for (const auto& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before Load reads it. Opening it truncates, so no text of the previous case is left.
        std::ofstream(path) << c.text;
        LogCapture log;
        EXPECT_FALSE(Layers::Load(path));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
        // A failed load takes neither the file nor the table loaded before it: Border is 12 even
        // where the file said 13, and SmallBall1, known in the default table, is now unknown.
        EXPECT_EQ(Layers::NameToLayer("Border"), 12);
        EXPECT_EQ(Layers::NameToLayer("SmallBall1"), -1);
        EXPECT_TRUE(Layers::Collides(16, 17));
    }
    LogCapture log;
    EXPECT_FALSE(Layers::Load(path + ".missing"));
    EXPECT_EQ(log.CountContaining("cannot open"), 1);
}

class LayerPhysics : public PhysicsScene {
protected:
    // One test edits the collision matrix itself, and without the reload that edit would reach
    // later tests.
    void TearDown() override { Layers::LoadDefault(); }
    static int L(const char* name) { return Layers::NameToLayer(name); }
};

TEST_F(LayerPhysics, BallsOnNonCollidingLayersPassThroughEachOther) {
    // The floor's top is at y 0.5, so a ball of radius 0.5 rests on it at y 1 and a ball stacked
    // on that one rests at y 2.
    Box("Floor", {0, 0}, {10, 1});
    Entity& low0 = Ball("Low0", {-2, 1});
    Entity& high0 = Ball("High0", {-2, 2.5f});
    Entity& low1 = Ball("Low1", {2, 1});
    Entity& high1 = Ball("High1", {2, 2.5f});
    low0.SetLayer(L("SmallBall0"));
    high0.SetLayer(L("SmallBall0"));
    low1.SetLayer(L("SmallBall0"));
    // This is the only ball on the other layer, so the right pair must not stack: High1 ends at y
    // 1, in the same place as Low1.
    high1.SetLayer(L("SmallBall1"));
    Step(120);
    EXPECT_NEAR(high0.GetTransform().Position().y, 2.f, 0.05f);  // stacked
    EXPECT_NEAR(high1.GetTransform().Position().y, 1.f, 0.05f);  // fell through onto the floor
}

TEST_F(LayerPhysics, LayerChangeEndsTouchingPairsAtOnce) {
    Entity& floor = Box("Floor", {0, 0}, {10, 1});
    floor.SetLayer(L("LassoElement"));
    Entity& ball = Ball("Ball", {0, 1});
    ball.SetLayer(L("SmallBall0"));
    auto& rec = ball.AddComponent<Recorder>();
    Step(10);
    ASSERT_EQ(rec.contactEnter, 1);
    // No Step runs between this call and the check, so SetLayer itself has to end the contact and
    // send the exit.
    floor.SetLayer(L("LassoElementBroken"));
    EXPECT_EQ(rec.contactExit, 1);
    // 30 steps are 0.6 s, in which free fall covers about 1.8 units, enough to take the ball from
    // y 1 to below 0.
    Step(30);
    EXPECT_LT(ball.GetTransform().Position().y, 0.f);
    EXPECT_EQ(rec.contactEnter, 1);
    // Changing the matrix itself re-filters as well.
    Entity& other = Ball("Other", {9, 1});
    Entity& ground = Box("Ground", {9, 0}, {2, 1});
    auto& otherRec = other.AddComponent<Recorder>();
    Step(10);
    ASSERT_EQ(otherRec.contactEnter, 1);
    Layers::SetCollides(ground.Layer(), other.Layer(), false);
    EXPECT_EQ(otherRec.contactExit, 1);
}

TEST_F(LayerPhysics, IgnoredPairsExitAtOnceAndStopColliding) {
    Entity& floor = Box("Floor", {0, 0}, {10, 1});
    Entity& ball = Ball("Ball", {0, 1});
    auto& rec = ball.AddComponent<Recorder>();
    Entity& zone = Box("Zone", {4, 0}, {2, 2}, true);
    Entity& inside = Ball("Inside", {4, 0}, 0.3f);
    // Without gravity the ball is not pulled out of the zone; the overlap must still exist when
    // ignoring is lifted at the end.
    BodyOf(inside).SetGravityScale(0);
    auto& zoneRec = zone.AddComponent<Recorder>();
    Step(10);
    ASSERT_EQ(rec.contactEnter, 1);
    // The floor overlaps the zone as well, but only the ball is counted: two static boxes do not
    // report each other.
    ASSERT_EQ(zoneRec.triggerEnter, 1);

    physics.IgnoreCollision(ColliderOf(ball), ColliderOf(floor));
    physics.IgnoreCollision(ColliderOf(inside), ColliderOf(zone));
    // Asked in the opposite order to the call above, since an ignored pair has no first and
    // second.
    EXPECT_TRUE(physics.IsIgnoringCollision(ColliderOf(floor), ColliderOf(ball)));
    EXPECT_EQ(rec.contactExit, 1);
    EXPECT_EQ(zoneRec.triggerExit, 1);
    Step(30);
    EXPECT_LT(ball.GetTransform().Position().y, 0.f);  // fell through
    EXPECT_EQ(rec.contactEnter, 1);
    EXPECT_EQ(zoneRec.triggerEnter, 1);  // ignoring silences triggers too

    physics.IgnoreCollision(ColliderOf(inside), ColliderOf(zone), false);
    // Lifting the ignore does not move anything, so the step finds the old overlap again and
    // reports it as a new enter, the second in all.
    Step();
    EXPECT_EQ(zoneRec.triggerEnter, 2);
}

}  // namespace
}  // namespace eng::phys::test
