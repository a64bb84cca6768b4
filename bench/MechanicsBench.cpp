// 240 balls blown by a fan and 240 balls carried through two joined tubes: the cost of one game physics
// tick (the mechanics' step hooks, both simulation calls and the contact dispatch) against plain solver
// calls doing the same to the same bodies (forces re-applied before each step, static bodies moved by
// hand).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider.h"
#include "game/balls/SmallBall.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"
#include "game/mechanics/Fan.h"
#include "game/mechanics/Tube.h"
#include "game/mechanics/TubeConnector.h"

namespace {

constexpr int Balls = 240;
constexpr float Step = 0.02f;
constexpr float Radius = 0.5f;
using Clock = std::chrono::steady_clock;

// World turns automatic simulation off, so this component is what moves the physics on, through
// the game's own tick function.
struct Stepper : eng::Component {
    int ExecutionOrder() const override { return 1000000; }
    void PhysicsStep(float dt) override { game::GameManager::StepPhysicsTick(eng::phys::Physics2D::Get(), dt); }
};

struct World {
    eng::Engine engine;
    eng::EngineSystems systems{engine};
    World() {
        eng::phys::Layers::LoadDefault();
        auto& physics = eng::phys::Physics2D::Get();
        physics.SetAutoSimulate(false);
        physics.SetAutoClearForces(false);
        physics.SetGravity({0, -8});
        physics.SetIterations(8, 3);
        Scene().CreateEntity("Stepper").AddComponent<Stepper>();
    }
    // Runs before the members are destroyed, so components leave while the engine's systems still
    // exist.
    ~World() { Scene().Clear(); }
    eng::Scene& Scene() { return engine.ActiveScene(); }
    eng::Entity& Ball(eng::Vec2 p, int i) {
        eng::Entity& e = Scene().CreateEntity("Ball");
        e.SetLayer(eng::phys::Layers::NameToLayer(i % 2 ? "SmallBall1" : "SmallBall0"));
        e.GetTransform().SetPosition({p, 0});
        e.AddComponent<eng::phys::Body>().SetLinearDrag(0.2f);
        e.AddComponent<eng::phys::CircleCollider>().SetRadius(Radius);
        e.AddComponent<game::SmallBall>();
        return e;
    }
    void Box(eng::Vec2 p, eng::Vec2 size) {
        eng::Entity& e = Scene().CreateEntity("Wall");
        e.GetTransform().SetPosition({p, 0});
        e.AddComponent<eng::phys::BoxCollider>().SetSize(size);
    }
    // The mean over all ticks in milliseconds; ticks must be above 0. Warm-up belongs before the
    // call, as the whole advance is timed.
    double TimeTicks(int ticks) {
        auto start = Clock::now();
        engine.Advance(ticks, Step);
        return std::chrono::duration<double>(Clock::now() - start).count() * 1000.0 / ticks;
    }
};

// Balls in rows inside a shaft 8 wide; in the fan run the fan's column covers the shaft.
std::vector<eng::Vec2> ShaftBalls() {
    std::vector<eng::Vec2> out;
    // Eight to a row, odd rows shifted by 0.2: ball 9 lies at (-2.3, 2.05). Rows are 1.05 apart,
    // just over a ball's diameter of 1, so no two overlap at the start.
    for (int i = 0; i < Balls; ++i) out.push_back({-3.5f + (i % 8) * 1.0f + (i / 8 % 2) * 0.2f, 1.f + (i / 8) * 1.05f});
    return out;
}

// Builds walls with inner faces at x -4.2 and 4.2 and a lid at y 60, sets a fan in the shaft, lets
// the balls move for the warm ticks, then times the rest.
double FanTick(int warm, int ticks) {
    World w;
    w.Box({-4.7f, 30}, {1, 60});
    w.Box({4.7f, 30}, {1, 60});
    w.Box({0, 60.5f}, {10, 1});
    eng::Entity& e = w.Scene().CreateEntity("Fan");
    // Inactive while it is put together, so the fan starts with its colliders and force already in
    // place.
    e.SetActive(false);
    auto& column = e.AddComponent<eng::phys::PolygonCollider>();
    column.SetTrigger(true);
    column.SetPathCount(1);
    auto& full = e.AddComponent<eng::phys::BoxCollider>();
    full.SetSize({8.6f, 60});
    auto& fan = e.AddComponent<game::Fan>();
    fan.polygonCollider.Reset(&column);
    fan.boxCollider.Reset(&full);
    fan.force = 3;
    e.SetActive(true);
    int i = 0;
    for (eng::Vec2 p : ShaftBalls()) w.Ball(p, i++);
    w.engine.Advance(warm, Step);
    return w.TimeTicks(ticks);
}

// The counterpart of FanTick on a bare b2World: balls start at the same points, and a constant
// push stands in for the fan.
double PlainFanTick(int warm, int ticks) {
    b2World world(b2Vec2(0, -8));
    auto box = [&](b2Vec2 p, b2Vec2 size) {
        b2BodyDef bd;
        bd.position = p;
        b2PolygonShape s;
        // SetAsBox takes half sizes, so a 1 × 60 wall passes 0.5 and 30.
        s.SetAsBox(size.x / 2, size.y / 2);
        world.CreateBody(&bd)->CreateFixture(&s, 0);
    };
    box({-4.7f, 30}, {1, 60});
    box({4.7f, 30}, {1, 60});
    box({0, 60.5f}, {10, 1});
    std::vector<b2Body*> balls;
    b2CircleShape circle;
    circle.m_radius = Radius;
    int i = 0;
    for (eng::Vec2 p : ShaftBalls()) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(p.x, p.y);
        bd.linearDamping = 0.2f;
        b2Body* b = world.CreateBody(&bd);
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        fd.filter.groupIndex = 0;
        fd.filter.categoryBits = static_cast<uint16>(1u << (i++ % 2));
        fd.filter.maskBits = static_cast<uint16>(0xFFFF & ~(fd.filter.categoryBits ^ 3u));
        b->CreateFixture(&fd);
        b2MassData md;
        b->GetMassData(&md);
        // Scales the inertia to a mass of 1 before the mass itself is overwritten: a disc of
        // radius 0.5 goes from mass 0.785 and inertia 0.098 to 1 and 0.125.
        md.I /= md.mass;
        md.mass = 1;
        b->SetMassData(&md);
        balls.push_back(b);
    }
    auto tick = [&] {
        for (int s = 0; s < 2; ++s) {
            // b2World clears forces at the end of each Step by default, so the push is given again
            // before both. With mass 1 and gravity -8 it leaves 10 upwards before damping.
            for (b2Body* b : balls) b->ApplyForceToCenter({0, 18}, true);
            world.Step(Step, 8, 3);
        }
    };
    for (int t = 0; t < warm; ++t) tick();
    auto start = Clock::now();
    for (int t = 0; t < ticks; ++t) tick();
    return std::chrono::duration<double>(Clock::now() - start).count() * 1000.0 / ticks;
}

// Assembles a vertical tube round origin, with a mouth trigger and a connector at each end and
// path points between. The parts are linked while the entity is inactive, and activation comes
// last.
game::Tube& MakeTube(World& w, eng::Vec2 origin, float length) {
    eng::Entity& e = w.Scene().CreateEntity("Tube");
    e.SetActive(false);
    e.GetTransform().SetPosition({origin, 0});
    e.AddComponent<eng::phys::Body>().SetBodyType(eng::phys::BodyType::Static);
    auto child = [&](const char* name, eng::Vec2 pos, float rot) -> eng::Entity& {
        eng::Entity& c = w.Scene().CreateEntity(name, &e);
        c.GetTransform().SetLocalPosition({pos, 0});
        c.GetTransform().SetLocalEulerAngles({0, 0, rot});
        return c;
    };
    auto mouth = [&](const char* name, float y, float rot) {
        auto& poly = child(name, {0, y}, rot).AddComponent<eng::phys::PolygonCollider>();
        poly.SetTrigger(true);
        const std::vector<eng::Vec2> pts{{-1.8f, 1}, {-1.8f, 0}, {-1.8f, -1}, {1.8f, -1}, {1.8f, 0}, {1.8f, 1}};
        poly.SetPathCount(1);
        poly.SetPath(0, pts);
        return &poly;
    };
    auto connector = [&](const char* name, float y, float rot, game::TypeTubeCollider type) {
        auto& c = child(name, {0, y}, rot);
        auto& circle = c.AddComponent<eng::phys::CircleCollider>();
        circle.SetRadius(0.4f);
        circle.SetTrigger(true);
        auto& tc = c.AddComponent<game::TubeConnector>();
        tc.type = type;
        return &tc;
    };
    auto& tube = e.AddComponent<game::Tube>();
    const float h = length / 2;
    tube.topCollider.Reset(mouth("Top", h + 0.2f, 0));
    tube.bottomCollider.Reset(mouth("Bottom", -h - 0.2f, 180));
    tube.topConnector.Reset(connector("TopConnector", h + 0.3f, 0, game::TypeTubeCollider::Top));
    tube.bottomConnector.Reset(connector("BottomConnector", -h - 0.3f, 180, game::TypeTubeCollider::Bottom));
    tube.topConnector->tube.Reset(&tube);
    tube.bottomConnector->tube.Reset(&tube);
    // Nine points from top to bottom, 7.5 apart for a length of 60; the last is turned by 180
    // degrees.
    for (int k = 0; k <= 8; ++k)
        tube.startPath.emplace_back(&child("P", {0, h - length * static_cast<float>(k) / 8}, k == 8 ? 180.f : 0.f));
    e.SetActive(true);
    return tube;
}

// The balls start inside the first tube's top mouth and are all taken in on the first step.
double TubeTick(int warm, int ticks) {
    World w;
    game::Tube& first = MakeTube(w, {0, 40}, 60);
    // The first tube runs from y 70 down to 10 and this one from 8 to -52; the mouths facing each
    // other cover 8.8 to 10.8 and 7.2 to 9.2, so they overlap.
    game::Tube& second = MakeTube(w, {0, -22}, 60);
    w.engine.Advance(1, Step);
    first.AllowBalls();
    second.AllowBalls();
    // There are 21 different places, so ball 21 starts exactly where ball 0 does. All lie between
    // y 69.3 and 70.3, within the mouth's 69.2 to 71.2.
    for (int i = 0; i < Balls; ++i) w.Ball({-1.5f + (i % 7) * 0.5f, 70.f - 0.7f + (i / 7 % 3) * 0.5f}, i);
    w.engine.Advance(warm, Step);
    // A shortfall is only reported; the timing below still runs.
    if (first.GetCarriedCount() + second.GetCarriedCount() < Balls) {
        std::fprintf(stderr, "only %d balls in the tubes\n", first.GetCarriedCount() + second.GetCarriedCount());
    }
    return w.TimeTicks(ticks);
}

// The same bodies as static bodies moved towards their next lane point by at most 0.5 per tick.
double PlainTubeTick(int warm, int ticks) {
    b2World world(b2Vec2(0, -8));
    std::vector<b2Body*> balls;
    std::vector<float> lane;
    b2CircleShape circle;
    circle.m_radius = Radius;
    for (int i = 0; i < Balls; ++i) {
        b2BodyDef bd;
        // The type is left at its default, static, so gravity and contacts do not move these
        // bodies; tick does.
        bd.position.Set(-1.5f + (i % 7) * 0.5f, 70.f);
        b2Body* b = world.CreateBody(&bd);
        b->CreateFixture(&circle, 1);
        balls.push_back(b);
        lane.push_back(-1.6f + 3.2f * static_cast<float>(i) / Balls);
    }
    auto tick = [&] {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            b2Vec2 p = balls[i]->GetPosition();
            // The target moves down with the ball and stays 10 below it, so l is about 10 or more:
            // the division is never by zero and each tick moves by the full 0.5.
            const b2Vec2 target(lane[i], p.y - 10);
            b2Vec2 d = target - p;
            const float l = d.Length();
            p += (std::min(0.5f, l) / l) * d;
            balls[i]->SetTransform(p, 0);
        }
        world.Step(Step, 8, 3);
        world.Step(Step, 8, 3);
    };
    for (int t = 0; t < warm; ++t) tick();
    auto start = Clock::now();
    for (int t = 0; t < ticks; ++t) tick();
    return std::chrono::duration<double>(Clock::now() - start).count() * 1000.0 / ticks;
}

struct Figures {
    const char* name;
    double game, plain;
};
std::vector<Figures>& Results() {
    static std::vector<Figures> results;
    return results;
}
// Calling Results() in the constructor finishes the vector first, and statics are destroyed in
// reverse order, so the vector is still alive when the destructor prints at program exit.
struct Summary {
    Summary() { Results(); }
    ~Summary() {
        for (const auto& f : Results())
            std::printf("mechanics %s balls=%d ms_per_tick=%.3f plain_ms_per_tick=%.3f ratio=%.2f\n", f.name, Balls,
                        f.game, f.plain, f.game / f.plain);
        std::fflush(stdout);
    }
} g_summary;

// Times both versions three times in turn and keeps the fastest of each, so a slow spell of the
// machine is less likely to count in the ratio.
template <double (*Game)(int, int), double (*Plain)(int, int)>
void Run(benchmark::State& state, const char* name, int warm, int ticks) {
    eng::LogCapture quiet;
    double bestGame = 1e30, bestPlain = 1e30;
    for (auto _ : state) {
        for (int r = 0; r < 3; ++r) {
            bestPlain = std::min(bestPlain, Plain(warm, ticks));
            bestGame = std::min(bestGame, Game(warm, ticks));
        }
        // Manual time is in seconds: 2.5 ms per tick is reported as 0.0025.
        state.SetIterationTime(bestGame / 1000.0);
    }
    Results().push_back({name, bestGame, bestPlain});
    state.counters["ms_per_tick"] = bestGame;
    state.counters["plain_ms_per_tick"] = bestPlain;
    state.counters["ratio"] = bestGame / bestPlain;
}

void BM_FanColumn(benchmark::State& state) { Run<FanTick, PlainFanTick>(state, "fan", 50, 200); }
void BM_JoinedTubes(benchmark::State& state) { Run<TubeTick, PlainTubeTick>(state, "tubes", 5, 100); }

}  // namespace

// Manual time leaves building and warm-up out of the reported figure, and one iteration is enough
// because Run repeats the measurement itself.
BENCHMARK(BM_FanColumn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JoinedTubes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
