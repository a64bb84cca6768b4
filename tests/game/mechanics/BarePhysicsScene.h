#pragma once
// A headless engine with real physics, tweens and routines, the layer table, and the game's physics tick
// (two simulation steps, forces kept through both); helpers build balls, walls and lines in code.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider.h"
#include "game/balls/SmallBall.h"
#include "game/flow/GameManager.h"

namespace game::test {

// Runs the game's tick after every other per-step hook, as the game manager does.
class TickStepper : public eng::Component {
public:
    int ExecutionOrder() const override { return 1000000; }
    void PhysicsStep(float fixedDt) override { GameManager::StepPhysicsTick(eng::phys::Physics2D::Get(), fixedDt); }
};

class BarePhysicsScene : public ::testing::Test {
protected:
    BarePhysicsScene() : systems(engine) {
        eng::phys::Layers::LoadDefault();
        auto& physics = eng::phys::Physics2D::Get();
        physics.SetAutoSimulate(false);
        physics.SetAutoClearForces(false);
        physics.SetGravity({0, -8});
        GetScene().CreateEntity("Stepper").AddComponent<TickStepper>();
    }
    ~BarePhysicsScene() override {
        GetScene().Clear();
        eng::phys::Physics2D::Get().SetAutoClearForces(true);
    }

    eng::Scene& GetScene() { return engine.ActiveScene(); }
    static int Layer(const char* name) { return eng::phys::Layers::NameToLayer(name); }

    SmallBall& Ball(eng::Vec2 pos, const char* layer = "SmallBall0", float gravityScale = 1) {
        eng::Entity& e = GetScene().CreateEntity("Ball");
        e.SetLayer(Layer(layer));
        e.GetTransform().SetPosition({pos, 0});
        auto& body = e.AddComponent<eng::phys::Body>();
        body.SetGravityScale(gravityScale);
        body.SetLinearDrag(0.2f);
        auto& circle = e.AddComponent<eng::phys::CircleCollider>();
        circle.SetRadius(0.5f);
        auto& ball = e.AddComponent<SmallBall>();
        ball.Init(nullptr);
        return ball;
    }
    // A solid static box; on "Border" with a static body it stands for a drawn line.
    eng::Entity& Wall(eng::Vec2 pos, eng::Vec2 size, const char* layer = "Default", float angle = 0) {
        eng::Entity& e = GetScene().CreateEntity("Wall");
        e.SetLayer(Layer(layer));
        e.GetTransform().SetPosition({pos, 0});
        e.GetTransform().SetEulerAngles({0, 0, angle});
        e.AddComponent<eng::phys::Body>().SetBodyType(eng::phys::BodyType::Static);
        e.AddComponent<eng::phys::BoxCollider>().SetSize(size);
        return e;
    }
    eng::Entity& Line(eng::Vec2 pos, eng::Vec2 size, float angle = 0) { return Wall(pos, size, "Border", angle); }

    void Ticks(int n) { engine.Advance(n, 0.02f); }

    eng::Engine engine;
    eng::EngineSystems systems;
};

}  // namespace game::test
