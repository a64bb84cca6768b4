// The game's whole tick against plain Box2D on the same bodies: the heaviest level's world is captured at
// its busiest tick (the most contacts) and rebuilt in plain Box2D; the game then plays on for 100 ticks
// (wrapper, pair tracking, contact delivery, the components' hooks, routines and tweens, no drawing) and
// the copy is stepped the same 100 ticks with the same step and iterations. One tick of both is compared
// (positions), and again with warm starting off for that tick: a fresh copy starts its contacts without
// the impulses the game's have accumulated, which Box2D gives no way to set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/LevelRun.h"
#include "bench/PlainCopy.h"
#include "bench/Summary.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"
#include "game/flow/GameManager.h"
#include "game/session/SessionData.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int MeasuredTicks = 100;
constexpr int Runs = 3;

b2World& Solver() { return eng::phys::Physics2D::Get().GetWorld().Solver(); }

// A tick is two alike steps of the game's step, which the speed-up on the finish may change tick by tick.
void StepPlain(b2World& world, const std::vector<float>& steps, int velocity, int position) {
    for (float step : steps) {
        world.Step(step, velocity, position);
        world.Step(step, velocity, position);
    }
}

float GameStep() {
    const auto* gm = game::GameManager::Instance();
    return gm ? 0.02f * gm->GetSessionData().GetPhysicsDeltaTimeRate() : 0.02f;
}

int HeaviestLevel() {
    if (const char* level = std::getenv("LASSODROP_OVERHEAD_LEVEL"); level && *level) return std::atoi(level);
    int heaviest = 1;
    double worst = -1;
    for (int level : bench::BundledLevels()) {
        const bench::LevelRun run = bench::PlayLevel(level);
        std::vector<double> ms;
        for (const auto& f : run.frames) ms.push_back(f.ms);
        const double median = bench::Median(ms);
        if (median > worst) worst = median, heaviest = level;
    }
    return heaviest;
}

// One tick of the game and of a fresh copy made at `tick`, compared. Cold: warm starting off on both
// sides for that tick (a fresh copy cannot carry the contacts' accumulated impulses).
struct OneTick {
    int apart = 0;
    double worst = 0;
    std::string names;
};
OneTick CompareOneTick(int level, int tick, float step, int velocity, int position, bool cold) {
    OneTick out;
    std::optional<bench::PlainCopy> copy;
    bench::LevelRunOptions play;
    play.afterTick = [&](eng::Engine&, int t) {
        if (t == tick) {
            copy = bench::PlainCopy::Of(Solver());
            Solver().SetWarmStarting(!cold);
            copy->world->SetWarmStarting(!cold);
        } else if (copy && t == tick + 1) {
            Solver().SetWarmStarting(true);
            StepPlain(*copy->world, {step}, velocity, position);
            out.apart = copy->CountApart(0.01);
            out.worst = copy->MaxPositionDifference();
            out.names = copy->DescribeApart(0.01);
        }
    };
    bench::PlayLevel(level, play);
    return out;
}

void BM_GameOverheadOnARealLevel(benchmark::State& state) {
    int level = 0, busiestTick = 0, busiestContacts = 0;
    double gameMs = 1e30, plainMs = 1e30, simulateMs = 0, box2dMs = 0;
    bool sameCounts = true;
    bench::WorldCounts gameCounts, plainCounts;
    int skippedJoints = 0, contactsAfterGame = 0, contactsAfterPlain = 0, bodiesAfterGame = 0;
    float step = 0.02f;
    std::vector<float> steps;  // the game's step of each measured tick
    int velocity = 8, position = 3;
    OneTick warm, cold;
    for (auto _ : state) {
        level = HeaviestLevel();
        bench::LevelRunOptions find;
        find.afterTick = [&](eng::Engine&, int tick) {
            const int contacts = Solver().GetContactCount();
            if (contacts > busiestContacts) busiestContacts = contacts, busiestTick = tick;
        };
        bench::PlayLevel(level, find);
        for (int r = 0; r < Runs; ++r) {
            std::optional<bench::PlainCopy> timed;
            Clock::time_point start;
            double elapsed = 0, simulateAtStart = 0, simulated = 0, stepped = 0;
            int contactsAtEnd = 0, bodiesAtEnd = 0;
            std::vector<float> runSteps;
            bench::LevelRunOptions play;
            play.afterTick = [&](eng::Engine&, int tick) {
                auto& physics = eng::phys::Physics2D::Get();
                if (tick == busiestTick) {
                    velocity = physics.VelocityIterations();
                    position = physics.PositionIterations();
                    step = GameStep();
                    timed = bench::PlainCopy::Of(Solver());
                    gameCounts = bench::WorldCounts::Of(Solver());
                    plainCounts = bench::WorldCounts::Of(*timed->world);
                    sameCounts = sameCounts && gameCounts == plainCounts;
                    skippedJoints = timed->skippedJoints;
                    simulateAtStart = physics.SimulateSeconds();
                    start = Clock::now();
                } else if (timed && tick <= busiestTick + MeasuredTicks) {
                    // Box2D times its own last step; a tick is two alike steps.
                    stepped += 2 * Solver().GetProfile().step;
                    runSteps.push_back(GameStep());
                }
                if (timed && tick == busiestTick + MeasuredTicks) {
                    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                    simulated = physics.SimulateSeconds() - simulateAtStart;
                    contactsAtEnd = Solver().GetContactCount();
                    bodiesAtEnd = Solver().GetBodyCount();
                }
            };
            bench::PlayLevel(level, play);
            if (!timed || elapsed <= 0) {
                state.SkipWithError("the level ended before the measured ticks");
                return;
            }
            if (elapsed * 1000.0 / MeasuredTicks < gameMs) {
                gameMs = elapsed * 1000.0 / MeasuredTicks;
                simulateMs = simulated * 1000.0 / MeasuredTicks;
                box2dMs = stepped / MeasuredTicks;
                contactsAfterGame = contactsAtEnd;
                bodiesAfterGame = bodiesAtEnd;
            }
            steps = runSteps;
            const auto t0 = Clock::now();
            StepPlain(*timed->world, steps, velocity, position);
            const double plain = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / MeasuredTicks;
            if (plain < plainMs) plainMs = plain, contactsAfterPlain = timed->world->GetContactCount();
        }
        warm = CompareOneTick(level, busiestTick, step, velocity, position, false);
        cold = CompareOneTick(level, busiestTick, step, velocity, position, true);
    }
    state.counters["level"] = level;
    state.counters["busiest_tick"] = busiestTick;
    state.counters["contacts"] = busiestContacts;
    state.counters["bodies"] = gameCounts.bodies;
    state.counters["fixtures"] = gameCounts.fixtures;
    state.counters["joints"] = gameCounts.joints;
    state.counters["same_counts"] = sameCounts ? 1 : 0;
    std::printf("one tick, bodies more than 0.01 from their copy: %s\n", warm.names.c_str());
    std::printf("the same with warm starting off for that tick: %s\n", cold.names.c_str());
    // game_simulate_ms: inside Physics2D::Simulate (Box2D's step, pair tracking, contact delivery and the
    // hooks it calls); game_box2d_ms: Box2D's own step inside it (its profile, the tick's second step
    // doubled); the rest of the game tick is the frame's other hooks, routines and tweens. The two worlds
    // drift apart over the ticks (contacts_after), so game_box2d against plain shows how much of the
    // ratio is the drift rather than the game's own work.
    bench::Summary("level %d game_ratio=%.3f game_ms_per_tick=%.3f plain_ms_per_tick=%.3f game_simulate_ms_per_tick=%.3f game_box2d_ms_per_tick=%.3f "
                   "busiest_tick=%d contacts=%d contacts_after=%d/%d bodies=%d/%d bodies_after=%d/%d fixtures=%d/%d joints=%d/%d "
                   "one_tick_bodies_apart=%d one_tick_max_position_difference=%.2g "
                   "cold_one_tick_bodies_apart=%d cold_one_tick_max_position_difference=%.2g",
                   level, gameMs / plainMs, gameMs, plainMs, simulateMs, box2dMs, busiestTick, busiestContacts, contactsAfterGame,
                   contactsAfterPlain, gameCounts.bodies, plainCounts.bodies, bodiesAfterGame, plainCounts.bodies, gameCounts.fixtures, plainCounts.fixtures,
                   gameCounts.joints, plainCounts.joints, warm.apart, warm.worst, cold.apart, cold.worst);
    if (skippedJoints > 0) state.SkipWithError("the copy left out joints of a kind it does not know");
}

}  // namespace

// The fastest of three game runs and of three plain runs.
BENCHMARK(BM_GameOverheadOnARealLevel)->Iterations(1)->Unit(benchmark::kSecond);
