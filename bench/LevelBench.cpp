// Whole levels played headless in-process from their reference solutions: milliseconds per frame (median
// and worst) and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "app/GameStartup.h"
#include "BuildPaths.h"

namespace {

// Stamps the start of every frame.
class FrameClock final : public eng::EngineSystem {
public:
    int Order() const override { return -100000; }
    void BeginFrame(float) override { stamps.push_back(std::chrono::steady_clock::now()); }
    std::vector<std::chrono::steady_clock::time_point> stamps;
};

void BM_LevelFromSolution(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> frameMs;
    int exitCode = -1;
    for (auto _ : state) {
        eng::app::Options options;
        options.headless = true;
        options.exitOnResult = true;
        options.replayFile = std::string(LASSODROP_CONTENT_DIR) + "/solutions/level-" + std::to_string(level) + ".json";
        options.dataDir = (std::filesystem::temp_directory_path() / "lassodrop-levelbench").string();
        std::filesystem::remove_all(options.dataDir);
        FrameClock clock;
        eng::app::Application app(options);
        app.SetSetup([&clock](eng::Engine& engine, eng::app::Application& application) {
            std::string first = game::GameStartup::Setup(engine, application);
            engine.AddSystem(clock);
            return first;
        });
        exitCode = app.Run();
        frameMs.clear();
        for (std::size_t i = 1; i < clock.stamps.size(); ++i)
            frameMs.push_back(std::chrono::duration<double, std::milli>(clock.stamps[i] - clock.stamps[i - 1]).count());
    }
    if (exitCode != 0) state.SkipWithError("the solution did not win");
    std::sort(frameMs.begin(), frameMs.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = static_cast<double>(frameMs.size() + 1);
    state.counters["median_ms"] = frameMs.empty() ? 0 : frameMs[frameMs.size() / 2];
    state.counters["worst_ms"] = frameMs.empty() ? 0 : frameMs.back();
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// Level 6: two border stages; level 7: lasso and two border stages.
BENCHMARK(BM_LevelFromSolution)->Arg(2)->Arg(6)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
