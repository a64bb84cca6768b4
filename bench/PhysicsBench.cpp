// Balls falling into a walled cup: the physics layer against plain solver calls on the same scene.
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
#include "bench/Summary.h"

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

// Builds the very scene the wrapper builds, in the same order and with the same mass set-up, so both
// runs simulate identically and the difference is the wrapper's own cost. Returns seconds stepping.
double RunPlain(int n, std::vector<b2Vec2>& finals) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -8));
    std::vector<b2Body*> balls;
    for (auto p : BallPositions(n)) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(p[0], p[1]);
        bd.angularDamping = 0.05f;
        b2Body* b = world->CreateBody(&bd);
        b2MassData md{1.f, {0, 0}, 0.f};
        b->ResetMassData();
        b->SetMassData(&md);
        balls.push_back(b);
    }
    for (const Wall& w : Cup) {
        b2BodyDef bd;
        bd.position.Set(w.x, w.y);
        b2Body* wall = world->CreateBody(&bd);
        b2Vec2 pts[4] = {{-w.w / 2, -w.h / 2}, {w.w / 2, -w.h / 2}, {w.w / 2, w.h / 2}, {-w.w / 2, w.h / 2}};
        b2PolygonShape box;
        box.Set(pts, 4);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1.f;
        fd.friction = 0.4f;
        wall->CreateFixture(&fd);
    }
    b2CircleShape circle;
    circle.m_radius = Radius;
    for (b2Body* b : balls) {
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1.f;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
    }
    for (b2Body* b : balls) {
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        md.I *= 1.f / md.mass;
        md.mass = 1.f;
        b->SetMassData(&md);
    }
    auto start = Clock::now();
    for (int t = 0; t < Ticks; ++t)
        for (int s = 0; s < StepsPerTick; ++s) world->Step(Step, 8, 3);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    finals.clear();
    for (b2Body* b : balls) finals.push_back(b->GetPosition());
    return seconds;
}

double RunWrapper(int n, std::vector<b2Vec2>& finals) {
    using namespace eng;
    Engine engine;
    phys::Physics2D physics(engine);
    physics.SetGravity({0, -8});
    physics.SetIterations(8, 3);
    Scene& scene = engine.ActiveScene();
    for (const Wall& w : Cup) {
        Entity& e = scene.CreateEntity("Wall");
        e.GetTransform().SetPosition({w.x, w.y, 0});
        e.AddComponent<phys::BoxCollider>().SetSize({w.w, w.h});
    }
    std::vector<Entity*> balls;
    for (auto p : BallPositions(n)) {
        Entity& e = scene.CreateEntity("Ball");
        e.GetTransform().SetPosition({p[0], p[1], 0});
        e.AddComponent<phys::Body>();
        e.AddComponent<phys::CircleCollider>().SetRadius(Radius);
        balls.push_back(&e);
    }
    // Build the pending shapes before timing, as the plain scene does.
    std::array<phys::Collider*, 1> none{};
    physics.OverlapPoint({1e4f, 1e4f}, none);
    auto start = Clock::now();
    for (int t = 0; t < Ticks; ++t)
        for (int s = 0; s < StepsPerTick; ++s) physics.Simulate(Step);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    finals.clear();
    for (Entity* e : balls) {
        Vec3 p = e->GetTransform().Position();
        finals.push_back({p.x, p.y});
    }
    return seconds;
}

struct Figures {
    int balls;
    double wrapper, plain;
    bool identical;
};

// Plain and wrapper runs alternate; the fastest of each counts (the machine's other load only adds time).
void BM_PhysicsBalls(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int rounds = n <= 240 ? 7 : n <= 1000 ? 4 : n <= 2000 ? 3 : 2;
    double bestPlain = 1e30, bestWrapper = 1e30;
    bool identical = true;
    std::vector<b2Vec2> plainFinals, wrapperFinals;
    for (auto _ : state) {
        double total = 0;
        for (int r = 0; r < rounds; ++r) {
            double p = RunPlain(n, plainFinals);
            double w = RunWrapper(n, wrapperFinals);
            bestPlain = std::min(bestPlain, p);
            bestWrapper = std::min(bestWrapper, w);
            total += w;
            for (std::size_t i = 0; i < plainFinals.size(); ++i)
                identical = identical && plainFinals[i].x == wrapperFinals[i].x &&
                            plainFinals[i].y == wrapperFinals[i].y;
        }
        state.SetIterationTime(total / rounds);
    }
    Figures f{n, bestWrapper * 1000.0 / Ticks, bestPlain * 1000.0 / Ticks, identical};
    bench::Summary("physics balls=%d ms_per_tick=%.3f plain_ms_per_tick=%.3f ratio=%.3f", f.balls, f.wrapper, f.plain,
                   f.wrapper / f.plain);
    state.counters["ms_per_tick"] = f.wrapper;
    state.counters["plain_ms_per_tick"] = f.plain;
    state.counters["ratio"] = f.wrapper / f.plain;
    state.counters["same_motion"] = identical ? 1 : 0;  // both runs ended with every ball at the same place
}

void BallCounts(benchmark::internal::Benchmark* b) {
    for (int n : {240, 1000, 2000, 4000}) b->Arg(n);
}

}  // namespace

BENCHMARK(BM_PhysicsBalls)->Apply(BallCounts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
