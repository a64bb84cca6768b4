// Every bundled level played in-process from its reference solution: headless frame times, then the
// heaviest three again with every frame drawn by the software renderer at 540 × 1170.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "bench/LevelRun.h"
#include "bench/Summary.h"

namespace {

using bench::FrameSample;
using bench::LevelRun;

constexpr int HeadlessRuns = 3;  // the machine is shared: the fastest run counts
constexpr int DrawnRuns = 2;
constexpr int DrawnLevels = 3;

// The member pointer chooses which time is copied out of each frame.
std::vector<double> Column(const LevelRun& run, double FrameSample::*field) {
    std::vector<double> out;
    out.reserve(run.frames.size());
    for (const auto& f : run.frames) out.push_back(f.*field);
    return out;
}

double Mean(const LevelRun& run, double FrameSample::*field) {
    double sum = 0;
    for (const auto& f : run.frames) sum += f.*field;
    return run.frames.empty() ? 0 : sum / static_cast<double>(run.frames.size());
}

// Best figures over a level's runs. Times start at 1e30 so that the first run replaces them, while
// peaks start at 0 and grow.
struct Headless {
    double median = 1e30, worst = 1e30, load = 1e30, physicsShare = 0, rss = 0;
    int balls = 0;
    bool won = true;
};
// The three parts are means from the run with the lowest median, whereas worst may come from
// another run.
struct Drawn {
    double median = 1e30, worst = 1e30, physics = 0, logic = 0, draw = 0;
};

// Plays the levels without drawing, ranks them by their best median, replays the dearest with
// drawing, and prints the summary only after both passes, so that one line can join figures from
// each.
void BM_LevelsFromSolutions(benchmark::State& state) {
    std::map<int, Headless> headless;
    std::map<int, Drawn> drawn;
    for (auto _ : state) {
        for (int level : bench::BundledLevels())
            for (int r = 0; r < HeadlessRuns; ++r) {
                const LevelRun run = bench::PlayLevel(level);
                Headless& h = headless[level];
                const double median = bench::Median(Column(run, &FrameSample::ms));
                // The physics share is taken from the run that set the best median, so the two
                // figures describe the same run.
                if (median < h.median) {
                    h.median = median;
                    double total = 0, physics = 0;
                    for (const auto& f : run.frames) total += f.ms, physics += f.physicsMs;
                    h.physicsShare = total > 0 ? physics / total : 0;
                }
                // The smallest of the runs' worst frames: 30, 12 and 14 ms give 12, so a stall
                // seen in one run drops out.
                h.worst = std::min(h.worst, bench::Worst(Column(run, &FrameSample::ms)));
                h.load = std::min(h.load, run.loadMs);
                h.balls = std::max(h.balls, run.ballsPeak);
                h.rss = std::max(h.rss, run.rssMb);
                // One lost run is enough to mark the level as not won.
                h.won = h.won && run.won;
            }
        std::vector<std::pair<double, int>> byCost;
        for (const auto& [level, h] : headless) byCost.push_back({h.median, level});
        // Reverse iterators put the highest median first; equal medians put the higher level
        // number first.
        std::sort(byCost.rbegin(), byCost.rend());
        // With fewer than three levels all of them are kept.
        byCost.resize(std::min<std::size_t>(byCost.size(), DrawnLevels));
        for (const auto& [cost, level] : byCost)
            for (int r = 0; r < DrawnRuns; ++r) {
                bench::LevelRunOptions options;
                options.draw = true;
                const LevelRun run = bench::PlayLevel(level, options);
                Drawn& d = drawn[level];
                const double median = bench::Median(Column(run, &FrameSample::ms));
                if (median < d.median) {
                    d.median = median;
                    d.physics = Mean(run, &FrameSample::physicsMs);
                    d.draw = Mean(run, &FrameSample::drawMs);
                    // Whatever is neither physics nor drawing: means of 12, 5 and 4 ms leave 3.
                    d.logic = Mean(run, &FrameSample::ms) - d.physics - d.draw;
                }
                d.worst = std::min(d.worst, bench::Worst(Column(run, &FrameSample::ms)));
            }
    }
    bool allWon = true;
    for (const auto& [level, h] : headless) {
        allWon = allWon && h.won;
        char full[160] = "";
        // A level that was not drawn keeps the empty text, and its line simply lacks these two
        // figures.
        if (auto it = drawn.find(level); it != drawn.end())
            std::snprintf(full, sizeof full, " full_frame_ms_median=%.2f full_frame_ms_worst=%.2f", it->second.median,
                          it->second.worst);
        bench::Summary("level %d frame_ms_median=%.3f frame_ms_worst=%.2f load_ms=%.1f%s physics_share=%.2f balls_peak=%d "
                       "rss_mb=%.0f%s",
                       level, h.median, h.worst, h.load, full, h.physicsShare, h.balls, h.rss, h.won ? "" : " NOT_WON");
    }
    for (const auto& [level, d] : drawn)
        bench::Summary("level %d drawn physics_ms=%.2f logic_ms=%.2f draw_ms=%.2f", level, d.physics, d.logic, d.draw);
    // Comes after the printing, so the figures are still there when a level was lost.
    if (!allWon) state.SkipWithError("a reference solution did not win");
    state.counters["levels"] = static_cast<double>(headless.size());
}

}  // namespace

// Headless runs: the fastest of three per level; drawn runs: the fastest of two. Per-frame times, so one
// iteration.
BENCHMARK(BM_LevelsFromSolutions)->Iterations(1)->Unit(benchmark::kSecond);
