// Balls falling into a walled cup: the physics layer against plain solver calls on the same bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics2D.h"
#include "bench/PlainCopy.h"
#include "bench/Summary.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/World.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"

namespace {

constexpr int Ticks = 600;
constexpr int StepsPerTick = 2;
constexpr float Step = 0.02f;
constexpr float Radius = 0.25f;
constexpr float CupWidth = 30.f;
constexpr float WallHeight = 90.f;
constexpr float Spacing = 0.6f;

struct Wall {
    float x, y, w, h;
};
constexpr std::array<Wall, 3> Cup{{{0, -0.5f, CupWidth + 2, 1},
                                   {-CupWidth / 2 - 0.5f, WallHeight / 2, 1, WallHeight},
                                   {CupWidth / 2 + 0.5f, WallHeight / 2, 1, WallHeight}}};

std::vector<std::array<float, 2>> BallPositions(int n) {
    std::vector<std::array<float, 2>> out;
    int columns = static_cast<int>(CupWidth / Spacing) - 1;
    for (int i = 0; i < n; ++i) {
        int row = i / columns, col = i % columns;
        float jitter = (row % 2) * 0.1f;
        out.push_back({-CupWidth / 2 + Spacing + col * Spacing + jitter, 1.f + row * Spacing});
    }
    return out;
}

using Clock = std::chrono::steady_clock;

// Runs the cup of balls through the physics layer, each ball a copy of the game's small-ball template (its
// components take contact callbacks), and the same bodies copied into a plain solver world at the start.
// Returns the seconds each side spent stepping; `difference` keeps the largest distance between a body and
// its copy after the first tick.
std::pair<double, double> RunBoth(int n, double& difference) {
    using namespace eng;
    LogCapture quiet;
    Engine engine;
    phys::Physics2D physics;
    engine.AddSystem(physics);
    phys::Layers::LoadDefault();
    Resources::SetLayerResolver([](std::string_view l) { return phys::Layers::NameToLayer(l); });
    physics.SetGravity({0, -8});
    physics.SetIterations(8, 3);
    Scene& scene = engine.ActiveScene();
    for (const Wall& w : Cup) {
        Entity& e = scene.CreateEntity("Wall");
        e.GetTransform().SetPosition({w.x, w.y, 0});
        e.AddComponent<phys::BoxCollider>().SetSize({w.w, w.h});
    }
    auto& registry = scene.CreateEntity("Balls").AddComponent<game::BallsManager>();
    game::SmallBall* ballTemplate = Resources::LoadTemplate("Balls/SmallBall")->GetComponent<game::SmallBall>();
    registry.SetBallTemplate(ballTemplate);
    for (auto p : BallPositions(n))
        if (game::SmallBall* b = registry.CreateBall(*ballTemplate, nullptr, {p[0], p[1], 0}))
            b->SetBallScale(Radius / game::SmallBall::_defaultColliderRadius);
    // Build the pending shapes before copying and timing.
    std::array<phys::Collider*, 1> none{};
    physics.OverlapPoint({1e4f, 1e4f}, none);
    bench::PlainCopy plain = bench::PlainCopy::Of(physics.GetWorld().Solver());
    // One tick on both sides, compared, then the timed ticks.
    for (int s = 0; s < StepsPerTick; ++s) {
        plain.world->Step(Step, 8, 3);
        physics.Simulate(Step);
    }
    difference = std::max(difference, plain.MaxPositionDifference());
    auto start = Clock::now();
    for (int t = 1; t < Ticks; ++t)
        for (int s = 0; s < StepsPerTick; ++s) plain.world->Step(Step, 8, 3);
    const double plainSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    for (int t = 1; t < Ticks; ++t)
        for (int s = 0; s < StepsPerTick; ++s) physics.Simulate(Step);
    const double wrapperSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    scene.Clear();
    return {wrapperSeconds, plainSeconds};
}

struct Figures {
    int balls;
    double wrapper, plain;
    double difference;
};

// Plain and wrapper runs alternate; the fastest of each counts (the machine's other load only adds time).
void BM_PhysicsBalls(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int rounds = n <= 240 ? 7 : n <= 1000 ? 4 : n <= 2000 ? 3 : 2;
    double bestPlain = 1e30, bestWrapper = 1e30;
    double difference = 0;
    for (auto _ : state) {
        double total = 0;
        for (int r = 0; r < rounds; ++r) {
            const auto [w, p] = RunBoth(n, difference);
            bestPlain = std::min(bestPlain, p);
            bestWrapper = std::min(bestWrapper, w);
            total += w;
        }
        state.SetIterationTime(total / rounds);
    }
    Figures f{n, bestWrapper * 1000.0 / (Ticks - 1), bestPlain * 1000.0 / (Ticks - 1), difference};
    bench::Summary("physics balls=%d ms_per_tick=%.3f plain_ms_per_tick=%.3f ratio=%.3f", f.balls, f.wrapper, f.plain,
                   f.wrapper / f.plain);
    state.counters["ms_per_tick"] = f.wrapper;
    state.counters["plain_ms_per_tick"] = f.plain;
    state.counters["ratio"] = f.wrapper / f.plain;
    // 0: after the first tick every ball is exactly where its copy is.
    state.counters["one_tick_max_position_difference"] = difference;
}

void BallCounts(benchmark::internal::Benchmark* b) {
    for (int n : {240, 1000, 2000, 4000}) b->Arg(n);
}

}  // namespace

BENCHMARK(BM_PhysicsBalls)->Apply(BallCounts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
