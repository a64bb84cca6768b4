// The doubling gate chunk fed 240 balls: milliseconds per physics tick (two solver steps) once the gate has
// made its balls, against plain solver calls stepping a copy of the same bodies from the same state.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>

#include "bench/PhysicsStepper.h"
#include "bench/PlainCopy.h"
#include "engine/core/Engine.h"
#include "engine/content/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/mechanics/ComponentMultiplier.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float Step = 0.02f;
constexpr int FeedBalls = 240;
constexpr int MeasuredTicks = 100;

void BM_DoublingGateFedBalls(benchmark::State& state) {
    double wrapperMs = 0, plainMs = 0;
    int peakBalls = 0;
    for (auto _ : state) {
        eng::LogCapture quiet;
        eng::Engine engine;
        eng::phys::Physics2D physics;
        engine.AddSystem(physics);
        eng::tw::Tweens tweens;
        engine.AddSystem(tweens);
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
        bench::PlainCopy plain = bench::PlainCopy::Of(physics.GetWorld().Solver());
        b2World* world = plain.world.get();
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
