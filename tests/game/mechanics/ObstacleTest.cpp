// A critical lasso obstacle under rope pressure: real contacts with bodies on the rope element layer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "game/lasso/ILassoGameController.h"
#include "game/mechanics/Obstacle.h"

namespace game::test {
namespace {

// Presses small rope bodies against a spike and counts what the obstacle asks of its lasso
// controller. Engine steps reach the physics through a stepping component, real contacts reach the
// obstacle, and its decisions end up as counters here. Of the two BreakLasso overloads, the one
// taking a position is counted.
struct CountingController : ILassoGameController {
    int breaks = 0, fails = 0, stops = 0;
    void CreateLasso(const std::vector<eng::Vec2>&) override {}
    void OnLassoReachedMinSegments() override {}
    void BreakLasso(eng::Vec3) override { ++breaks; }
    void FailLassoWithoutBreak(FailReason) override { ++fails; }
    void BreakLasso(bool) override {}
    LassoLogic* GetLassoLogic() override { return nullptr; }
    void StopSqueezeLasso(bool) override { ++stops; }
};

// Forwards each engine physics step to the simulation. The pointer has to be set before the engine
// first advances.
struct Stepper : eng::Component {
    eng::phys::Physics2D* physics = nullptr;
    void PhysicsStep(float dt) override { physics->Simulate(dt); }
};

class CriticalObstacle : public ::testing::Test {
protected:
    CriticalObstacle() {
        engine.AddSystem(physics);
        eng::phys::Layers::LoadDefault();
        // Without gravity the elements stay where they are placed, and the contacts come from
        // position alone.
        physics.SetGravity({0, 0});
        Scene().CreateEntity("Physics").AddComponent<Stepper>().physics = &physics;
        eng::Entity& e = Scene().CreateEntity("Spike");
        e.AddComponent<eng::phys::BoxCollider>().SetSize({2, 2});
        obstacle = &e.AddComponent<Obstacle>();
        obstacle->type = ObstacleType::Spike;
        obstacle->SetCriticalContact(&controller);
    }
    eng::Scene& Scene() { return engine.ActiveScene(); }
    // A rope element resting against the obstacle's top.
    void Element(float x) {
        eng::Entity& e = Scene().CreateEntity("Element");
        e.SetLayer(eng::phys::Layers::NameToLayer("LassoElement"));
        // The obstacle's top is at y = 1 and an element is 0.3 high, so its underside lies at
        // 0.99, an overlap of 0.01 that gives a contact from the start.
        e.GetTransform().SetPosition({x, 1.14f, 0});
        e.AddComponent<eng::phys::Body>().SetGravityScale(0);
        e.AddComponent<eng::phys::BoxCollider>().SetSize({0.4f, 0.3f});
    }
    eng::Engine engine;
    eng::phys::Physics2D physics;
    CountingController controller;
    Obstacle* obstacle = nullptr;
};

TEST_F(CriticalObstacle, ThreeElementsDoNothingFourForAQuarterSecondBreakTheRopeOnce) {
    // Centres 0.5 apart with a width of 0.4 leave gaps of 0.1, so the elements touch the obstacle
    // but not each other.
    for (float x : {-0.75f, -0.25f, 0.25f}) Element(x);
    // These 1.2 s are far longer than the quarter second, so it is the number of contacts that
    // holds the break back.
    engine.Advance(60, 0.02f);
    EXPECT_EQ(obstacle->GetRopeContactsAmount(), 3);
    EXPECT_EQ(controller.breaks + controller.fails + controller.stops, 0);
    Element(0.75f);
    engine.Advance(11, 0.02f);  // 0.22 s of pressure
    EXPECT_EQ(controller.breaks, 0);
    // Fifteen steps make 0.30 s, past the 0.25 s limit that 0.22 s had not reached.
    engine.Advance(4, 0.02f);
    EXPECT_EQ(controller.breaks, 1);
    // The elements are left in place, so this also checks that lasting pressure does not break the
    // rope a second time.
    engine.Advance(60, 0.02f);
    EXPECT_EQ(controller.breaks, 1);
    EXPECT_EQ(controller.stops, 1);
    EXPECT_EQ(controller.fails, 0);
}

}  // namespace
}  // namespace game::test
