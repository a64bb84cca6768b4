// The game's whole tick against plain Box2D on the same bodies: the heaviest level's world is captured at
// its busiest tick (the most contacts) and rebuilt in plain Box2D; the game then plays on for 100 ticks
// (wrapper, pair tracking, contact delivery, the components' hooks, routines and tweens, no drawing) and
// the copy is stepped the same 100 ticks with the same step and iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>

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

void StepPlain(b2World& world, float step, int velocity, int position, int ticks) {
    for (int t = 0; t < ticks; ++t) {
        world.Step(step, velocity, position);
        world.Step(step, velocity, position);
    }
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

void BM_GameOverheadOnARealLevel(benchmark::State& state) {
    int level = 0, busiestTick = 0, busiestContacts = 0;
    double gameMs = 1e30, plainMs = 1e30, positionDifference = 0;
    bool sameCounts = true;
    bench::WorldCounts gameCounts, plainCounts;
    int skippedJoints = 0, bodiesApart = 0;
    for (auto _ : state) {
        level = HeaviestLevel();
        bench::LevelRunOptions find;
        find.afterTick = [&](eng::Engine&, int tick) {
            const int contacts = Solver().GetContactCount();
            if (contacts > busiestContacts) busiestContacts = contacts, busiestTick = tick;
        };
        bench::PlayLevel(level, find);
        for (int r = 0; r < Runs; ++r) {
            std::optional<bench::PlainCopy> check, timed;
            float step = 0.02f;
            int velocity = 8, position = 3;
            Clock::time_point start;
            double elapsed = 0;
            bench::LevelRunOptions play;
            play.afterTick = [&](eng::Engine&, int tick) {
                if (tick == busiestTick) {
                    auto& physics = eng::phys::Physics2D::Get();
                    velocity = physics.VelocityIterations();
                    position = physics.PositionIterations();
                    if (auto* gm = game::GameManager::Instance())
                        step = 0.02f * gm->GetSessionData().GetPhysicsDeltaTimeRate();
                    check = bench::PlainCopy::Of(Solver());
                    timed = bench::PlainCopy::Of(Solver());
                    gameCounts = bench::WorldCounts::Of(Solver());
                    plainCounts = bench::WorldCounts::Of(*timed->world);
                    sameCounts = sameCounts && gameCounts == plainCounts;
                    skippedJoints = timed->skippedJoints;
                    start = Clock::now();
                } else if (check && tick == busiestTick + 1) {
                    StepPlain(*check->world, step, velocity, position, 1);
                    positionDifference = std::max(positionDifference, check->MaxPositionDifference());
                    bodiesApart = std::max(bodiesApart, check->CountApart(0.01));
                } else if (check && tick == busiestTick + MeasuredTicks) {
                    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                }
            };
            bench::PlayLevel(level, play);
            if (!timed || elapsed <= 0) {
                state.SkipWithError("the level ended before the measured ticks");
                return;
            }
            gameMs = std::min(gameMs, elapsed * 1000.0 / MeasuredTicks);
            const auto t0 = Clock::now();
            StepPlain(*timed->world, step, velocity, position, MeasuredTicks);
            plainMs = std::min(plainMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / MeasuredTicks);
        }
    }
    state.counters["level"] = level;
    state.counters["busiest_tick"] = busiestTick;
    state.counters["contacts"] = busiestContacts;
    state.counters["bodies"] = gameCounts.bodies;
    state.counters["fixtures"] = gameCounts.fixtures;
    state.counters["joints"] = gameCounts.joints;
    state.counters["same_counts"] = sameCounts ? 1 : 0;
    state.counters["one_tick_max_position_difference"] = positionDifference;
    state.counters["one_tick_bodies_apart"] = bodiesApart;  // more than 0.01 from their copy
    bench::Summary("level %d game_ratio=%.3f game_ms_per_tick=%.3f plain_ms_per_tick=%.3f busiest_tick=%d contacts=%d "
                   "bodies=%d/%d fixtures=%d/%d joints=%d/%d one_tick_max_position_difference=%.2g one_tick_bodies_apart=%d",
                   level, gameMs / plainMs, gameMs, plainMs, busiestTick, busiestContacts, gameCounts.bodies,
                   plainCounts.bodies, gameCounts.fixtures, plainCounts.fixtures, gameCounts.joints, plainCounts.joints,
                   positionDifference, bodiesApart);
    if (skippedJoints > 0) state.SkipWithError("the copy left out joints of a kind it does not know");
}

}  // namespace

// The fastest of three game runs and of three plain runs.
BENCHMARK(BM_GameOverheadOnARealLevel)->Iterations(1)->Unit(benchmark::kSecond);
