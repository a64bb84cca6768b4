/*
 * Measures what a tween update costs as the number of running tweens grows, by calling the tween
 * system directly, so no physics or drawing is counted.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace tw = eng::tw;

// One tween-phase update with N running position tweens (endless back-and-forth moves, linked to
// their entities), time per frame.
static void BM_TweenUpdatePositions(benchmark::State& state) {
    eng::Engine engine;
    tw::Tweens tweens;
    engine.AddSystem(tweens);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng::Entity& e = engine.ActiveScene().CreateEntity("ball");
        e.GetTransform().SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        // Durations run from 0.5 to 0.599 s, so the tweens do not all turn round in the same
        // frame. Endless loops keep the load from shrinking however many iterations are timed.
        tw::Move(e.GetTransform(), {static_cast<float>(i % 7), 5.f, 0}, 0.5f + 0.001f * static_cast<float>(i % 100))
            .SetEase(tw::Ease::InOutSine)
            .SetLoops(-1, tw::LoopType::Yoyo);
    }
    for (auto _ : state) tweens.Update(1.f / 60.f, 1.f / 60.f);
    state.counters["tweens"] = static_cast<double>(tweens.Count());
}
BENCHMARK(BM_TweenUpdatePositions)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
