// With LASSODROP_BENCH_SHOTS set to a folder: level 2 played from its solution, then drawn again at its
// busiest frame (the costliest to draw: the highest median drawing time over 15 frames around it) twice, balls as cached pictures and as sphere meshes, written as
// level-2-busiest-pictures.png and level-2-busiest-meshes.png for a side-by-side look.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/LevelRun.h"
#include "bench/Summary.h"

namespace {

constexpr int Level = 2;

void BM_BusiestFrameShots(benchmark::State& state, std::string dir) {
    for (auto _ : state) {
        bench::LevelRunOptions drawn;
        drawn.draw = true;
        const bench::LevelRun probe = bench::PlayLevel(Level, drawn);
        constexpr int Half = 7;
        int busiest = 0;
        double most = -1;
        for (int i = Half; i + Half < static_cast<int>(probe.frames.size()); ++i) {
            std::vector<double> around;
            for (int k = i - Half; k <= i + Half; ++k) around.push_back(probe.frames[static_cast<std::size_t>(k)].drawMs);
            const double m = bench::Median(around);
            if (m > most) most = m, busiest = i;
        }
        for (bool meshes : {false, true}) {
            bench::LevelRunOptions options;
            options.draw = true;
            options.sphereMeshes = meshes;
            options.shotFrame = busiest;
            options.shotFile = dir + "/level-" + std::to_string(Level) + "-busiest-" + (meshes ? "meshes" : "pictures") + ".png";
            bench::PlayLevel(Level, options);
        }
        bench::Summary("shots level %d busiest_frame=%d balls=%d", Level, busiest,
                       probe.frames.empty() ? 0 : probe.frames[static_cast<std::size_t>(busiest)].balls);
    }
}

const bool registered = [] {
    const char* dir = std::getenv("LASSODROP_BENCH_SHOTS");
    if (!dir || !*dir) return false;
    benchmark::RegisterBenchmark("BM_BusiestFrameShots", BM_BusiestFrameShots, std::string(dir))->Iterations(1);
    return true;
}();

}  // namespace
