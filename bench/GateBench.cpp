// The doubling gate chunk fed 240 balls: milliseconds per physics tick (two solver steps) once the gate has
// made its balls, against plain solver calls stepping the same bodies from the same state.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/PhysicsStepper.h"
#include "engine/core/Engine.h"
#include "engine/content/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/mechanics/ComponentMultiplier.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float Step = 0.02f;
constexpr int FeedBalls = 240;
constexpr int MeasuredTicks = 100;


// The scene's colliders as plain bodies in a fresh world, balls with their current speed.
std::unique_ptr<b2World> CopyToPlainWorld(eng::Scene& scene) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -8));
    std::vector<eng::phys::Collider*> colliders;
    for (eng::Entity* root : scene.Roots()) root->GetComponentsInChildren(colliders);
    for (eng::phys::Collider* c : colliders) {
        if (!c->Enabled() || !c->HasShape()) continue;
        eng::Transform& t = c->GetTransform();
        const eng::Vec3 s = t.LossyScale();
        b2BodyDef bd;
        eng::phys::Body* body = c->AttachedBody();
        if (body && body->IsDynamic()) {
            bd.type = b2_dynamicBody;
            bd.linearVelocity.Set(body->Velocity().x, body->Velocity().y);
            bd.linearDamping = body->LinearDrag();
            bd.angularDamping = body->AngularDrag();
        }
        const eng::Vec3 p = t.Position();
        bd.position.Set(p.x, p.y);
        b2Body* b = world->CreateBody(&bd);
        b2FixtureDef fd;
        fd.isSensor = c->IsTrigger();
        fd.density = 1;
        fd.friction = body ? body->Friction() : 0.4f;
        fd.restitution = body ? body->Bounciness() : 0;
        if (auto* circle = dynamic_cast<eng::phys::CircleCollider*>(c)) {
            b2CircleShape shape;
            shape.m_radius = circle->Radius() * std::max(s.x, s.y);
            fd.shape = &shape;
            b->CreateFixture(&fd);
        } else if (auto* box = dynamic_cast<eng::phys::BoxCollider*>(c)) {
            b2PolygonShape shape;
            shape.SetAsBox(box->Size().x * s.x / 2, box->Size().y * s.y / 2, b2Vec2(box->Offset().x, box->Offset().y), 0);
            fd.shape = &shape;
            b->CreateFixture(&fd);
        } else if (auto* edge = dynamic_cast<eng::phys::EdgeCollider*>(c)) {
            const auto points = edge->Points();
            for (std::size_t i = 1; i < points.size(); ++i) {
                const eng::Vec3 a = t.TransformPoint({points[i - 1].x, points[i - 1].y, 0}) - p;
                const eng::Vec3 e = t.TransformPoint({points[i].x, points[i].y, 0}) - p;
                b2EdgeShape shape;
                shape.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(e.x, e.y));
                fd.shape = &shape;
                b->CreateFixture(&fd);
            }
        }
        if (body && body->IsDynamic()) {
            b2MassData md{body->Mass(), {0, 0}, b->GetInertia()};
            b->SetMassData(&md);
        }
    }
    return world;
}

void BM_DoublingGateFedBalls(benchmark::State& state) {
    double wrapperMs = 0, plainMs = 0;
    int peakBalls = 0;
    for (auto _ : state) {
        eng::LogCapture quiet;
        eng::Engine engine;
        eng::phys::Physics2D physics(engine);
        eng::tw::Tweens tweens(engine);
        eng::phys::Layers::LoadDefault();
        eng::Resources::SetLayerResolver([](std::string_view n) { return eng::phys::Layers::NameToLayer(n); });
        physics.SetGravity({0, -8});
        physics.SetIterations(8, 3);
        eng::Scene& scene = engine.ActiveScene();
        scene.CreateEntity("Physics").AddComponent<bench::PhysicsStepper>().physics = &physics;
        auto& balls = scene.CreateEntity("Balls").AddComponent<game::BallsManager>();
        game::SmallBall* ballTemplate = eng::Resources::LoadTemplate("Balls/SmallBall")->GetComponent<game::SmallBall>();
        balls.SetBallTemplate(ballTemplate);
        eng::Entity& chunk = scene.Instantiate(*eng::Resources::LoadTemplate("Levels/Chunked/Border/B8"));
        auto* gate = chunk.FindChild("GateX2")->GetComponent<game::ComponentMultiplier>();
        // The stream falls straight onto the gate: the ramp and the anchors above it go.
        // The balls leave through the chimney onto a wide floor instead of filling the cup.
        for (const char* name : {"Deflector", "Anchor1", "Anchor2", "Finish"}) scene.DestroyImmediate(*chunk.FindChild(name));
        eng::Entity& floor = scene.CreateEntity("Floor");
        const eng::Vec2 floorPoints[] = {{-60, -10}, {-60, -30}, {60, -30}, {60, -10}};
        floor.AddComponent<eng::phys::EdgeCollider>().SetPoints(floorPoints);
        // A column of balls over the gate, 8 a row.
        for (int i = 0; i < FeedBalls; ++i)
            balls.CreateBall(*ballTemplate, nullptr, {-2.8f + 0.8f * static_cast<float>(i % 8), 8.f + 0.8f * static_cast<float>(i / 8), 0});
        // Until the gate has made every ball it will make (no growth for half a second).
        int stillFrames = 0;
        for (int f = 0; f < 1500 && stillFrames < 30; ++f) {
            const int before = balls.GetActiveBallsAmount();
            engine.Advance(1, Step);
            const bool grew = balls.GetActiveBallsAmount() > before || gate->GetQueueLength() > 0;
            stillFrames = grew ? 0 : stillFrames + 1;
            peakBalls = std::max(peakBalls, balls.GetActiveBallsAmount());
        }
        auto world = CopyToPlainWorld(scene);
        const auto t0 = Clock::now();
        for (int f = 0; f < MeasuredTicks; ++f) engine.Advance(1, Step);
        const auto t1 = Clock::now();
        for (int f = 0; f < MeasuredTicks; ++f) {
            world->Step(Step, 8, 3);
            world->Step(Step, 8, 3);
        }
        const auto t2 = Clock::now();
        wrapperMs = std::chrono::duration<double, std::milli>(t1 - t0).count() / MeasuredTicks;
        plainMs = std::chrono::duration<double, std::milli>(t2 - t1).count() / MeasuredTicks;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        scene.Clear();
    }
    state.counters["balls_at_peak"] = peakBalls;
    state.counters["ms_per_tick"] = wrapperMs;
    state.counters["plain_ms_per_tick"] = plainMs;
    state.counters["ratio"] = plainMs > 0 ? wrapperMs / plainMs : 0;
}
BENCHMARK(BM_DoublingGateFedBalls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
