// Start-up: from spawning the game to its report of the game scene's first drawn frame (the start-up
// probe), headless and, when a display is there, in a window (with the renderer the game picks, then with
// the GPU renderer). Median of ten runs each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "bench/LevelRun.h"
#include "bench/TempDir.h"
#include "bench/Summary.h"

extern char** environ;

namespace {

constexpr int Runs = 10;

// How the game is started: headless, in a window with the renderer it picks, in a window on the GPU renderer.
enum class Start { Headless = 0, Window = 1, WindowGpu = 2 };

// Milliseconds until the game printed its first game frame; none when it did not.
std::optional<double> StartOnce(Start how) {
    const auto data = bench::FreshTempDir("startupbench");
    std::vector<std::string> args{LASSODROP_GAME_EXE, "--data-dir", data.string()};
    if (how == Start::Headless) args.push_back("--headless");
    if (how == Start::WindowGpu) args.insert(args.end(), {"--renderer", "gpu"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"LASSODROP_STARTUP_PROBE=1"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LASSODROP_STARTUP_PROBE=", 24) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::optional<double> ms;
    if (spawned == 0) {
        std::string text;
        char buffer[256];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            if (text.find("first game frame") != std::string::npos) {
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    bench::RemoveTempDir(data);
    return ms;
}

void BM_Startup(benchmark::State& state) {
    const auto start = static_cast<Start>(state.range(0));
    const bool window = start != Start::Headless;
    if (window && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        for (auto _ : state) {
        }
        return;
    }
    std::vector<double> times;
    for (auto _ : state)
        for (int r = 0; r < Runs; ++r)
            if (auto ms = StartOnce(start)) times.push_back(*ms);
    if (times.size() < Runs) {
        state.SkipWithError("the game did not report its first frame every time");
        return;
    }
    const double median = bench::Median(times);
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = bench::Worst(times);
    static double headlessMedian = 0, windowMedian = 0;
    if (start == Start::Headless) {
        headlessMedian = median;
        if (!std::getenv("DISPLAY")) bench::Summary("startup_ms_median=%.1f window_startup_ms_median=none", median);
    } else if (start == Start::Window) {
        windowMedian = median;
    } else {
        bench::Summary("startup_ms_median=%.1f window_startup_ms_median=%.1f window_gpu_startup_ms_median=%.1f",
                       headlessMedian, windowMedian, median);
    }
}

}  // namespace

// Arg: a Start.
BENCHMARK(BM_Startup)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
