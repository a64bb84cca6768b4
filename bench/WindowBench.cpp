// Levels played from their reference solutions in a real window (when there is a display): the frame's
// work (input, ticks, hooks, drawing and presenting; not the wait for the next frame), its median and how
// many frames take longer than a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/LevelRun.h"
#include "bench/Summary.h"

namespace {

constexpr double FrameBudgetMs = 1000.0 / 60.0;

void BM_WindowFrames(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto renderer = static_cast<eng::RendererChoice>(state.range(1));
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        for (auto _ : state) {
        }
        return;
    }
    bench::LevelRun run;
    for (auto _ : state) {
        bench::LevelRunOptions options;
        options.window = true;
        options.renderer = renderer;
        run = bench::PlayLevel(level, options);
    }
    std::vector<double> ms, draw;
    int over = 0;
    for (const auto& f : run.frames) {
        ms.push_back(f.ms);
        draw.push_back(f.drawMs);
        if (f.ms > FrameBudgetMs) ++over;
    }
    const double share = ms.empty() ? 0 : 100.0 * over / static_cast<double>(ms.size());
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["over_16_7ms"] = over;
    // draw_ms: the render phase, drawing and presenting (which may wait for the display).
    bench::Summary("window level %d frame_ms_median=%.2f frame_ms_worst=%.2f draw_ms_median=%.2f frames=%zu "
                   "frames_over_16_7ms=%d (%.1f%%) renderer=%s%s",
                   level, bench::Median(ms), bench::Worst(ms), bench::Median(draw), ms.size(), over, share,
                   run.renderer.c_str(), run.won ? "" : " NOT_WON");
}

}  // namespace

// Level 2 (the figure the window goal was set on) and the heaviest drawn level with the renderer the game
// picks; level 2 again with the GPU renderer (OpenGL, on a software rasteriser where there is no GPU).
BENCHMARK(BM_WindowFrames)
    ->Args({2, static_cast<int>(eng::RendererChoice::Auto)})
    ->Args({14, static_cast<int>(eng::RendererChoice::Auto)})
    ->Args({2, static_cast<int>(eng::RendererChoice::Gpu)})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
