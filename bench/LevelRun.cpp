/*
 * Plays one level through the real application from a recorded solution and times its frames. Two
 * engine systems bracket the others: the first stamps the start of the frame and of its render
 * phase, the last turns the stamps into a sample and appends it to the run. PlayLevel sets up the
 * options, the optional drawing target and these two systems, then blocks until the application
 * exits and takes its exit code as the result. The rest picks the levels to play and reduces
 * samples to a median or a worst value.
 */
#include "bench/LevelRun.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BuildPaths.h"
#include "bench/TempDir.h"
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderSystem.h"
#include "game/balls/BallsManager.h"
#include "game/flow/GameManager.h"
#include "app/GameStartup.h"
#include "game/session/Scenes.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// The second number in statm is the resident set in pages: 25600 pages of 4096 bytes make 100 MB.
// If the file cannot be read, the result is 0.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// First in every phase: stamps the frame's start and the start of the render phase.
class FrameStart final : public eng::EngineSystem {
public:
    int Order() const override { return -100000; }
    void BeginFrame(float) override {
        begin = Clock::now();
        auto* physics = eng::phys::Physics2D::Current();
        // The simulation time is a running total, so its value here is kept for FrameEnd to
        // subtract.
        physicsAtBegin = physics ? physics->SimulateSeconds() : 0;
    }
    void Render() override { renderBegin = Clock::now(); }
    Clock::time_point begin, renderBegin;
    double physicsAtBegin = 0;
};

// Last in every phase: closes the frame's record.
class FrameEnd final : public eng::EngineSystem {
public:
    FrameEnd(eng::Engine& engine, FrameStart& start, LevelRun& run, const LevelRunOptions& options)
        : _engine(engine), _start(start), _run(run), _options(options) {}
    int Order() const override { return 100000; }
    SDL_Surface* shot = nullptr;  // the drawn target, when a frame is to be written
    SDL_Renderer* target = nullptr;
    void AfterPhysicsHooks(float) override {
        // _inGame is set at the end of a frame's render phase, so ticks inside the load frame are
        // not counted.
        if (_inGame && _options.afterTick) _options.afterTick(_engine, ++_ticks);
    }
    void Render() override {
        const auto end = Clock::now();
        const bool inGame = _engine.ActiveScene().Name() == game::Scenes::GAME;
        auto* physics = eng::phys::Physics2D::Current();
        FrameSample f;
        f.ms = Seconds(_start.begin, end) * 1000.0;
        // With totals of 3.500 s at the start and 3.504 s now, the frame spent 4 ms in physics.
        f.physicsMs = ((physics ? physics->SimulateSeconds() : 0) - _start.physicsAtBegin) * 1000.0;
        f.drawMs = Seconds(_start.renderBegin, end) * 1000.0;
        if (auto* gm = game::GameManager::Instance())
            if (auto* balls = gm->GetBallsManager()) f.balls = balls->GetActiveBallsAmount();
        _run.ballsPeak = std::max(_run.ballsPeak, f.balls);
        if (inGame && !_inGame) _run.loadMs = f.ms;  // the frame that switched scenes
        else if (inGame) _run.frames.push_back(f);
        // The frame just stored is number size - 1, so shotFrame 0 matches at size 1; the size
        // grows with each stored frame, so the picture is written once.
        if (inGame && _inGame && shot && static_cast<int>(_run.frames.size()) == _options.shotFrame + 1) {
            SDL_RenderFlush(target);
            IMG_SavePNG(shot, _options.shotFile.c_str());
        }
        // Every 8th frame: reading the resident size is a file read, not to be counted in the frames.
        if (_frames++ % 8 == 0) _run.rssMb = std::max(_run.rssMb, ResidentMb());
        // Updated last, because the tests above compare this frame with the one before.
        _inGame = inGame;
    }

private:
    eng::Engine& _engine;
    FrameStart& _start;
    LevelRun& _run;
    const LevelRunOptions& _options;
    bool _inGame = false;
    int _ticks = 0;
    int _frames = 0;
};

}  // namespace

LevelRun PlayLevel(int level, const LevelRunOptions& options) {
    LevelRun run;
    run.level = level;
    eng::app::Options o;
    o.headless = !options.window;
    o.renderer = options.renderer;
    o.exitOnResult = true;
    o.replayFile = std::string(LASSODROP_CONTENT_DIR) + "/solutions/level-" + std::to_string(level) + ".json";
    // A new folder for each run, removed at the end, so nothing stored in it carries over to the
    // next.
    o.dataDir = FreshTempDir("levelbench").string();
    SDL_Surface* surface = nullptr;
    SDL_Renderer* target = nullptr;
    if (options.draw) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1170, 32, SDL_PIXELFORMAT_RGBA32);
        target = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    // Both systems live outside the block below, so they outlast the application whose engine
    // calls them.
    FrameStart start;
    std::unique_ptr<FrameEnd> end;
    int exitCode = -1;
    {
        eng::app::Application app(o);
        app.SetSetup([&](eng::Engine& engine, eng::app::Application& application) {
            std::string first = game::GameStartup::Setup(engine, application);
            end = std::make_unique<FrameEnd>(engine, start, run, options);
            if (target && options.shotFrame >= 0 && !options.shotFile.empty()) {
                end->shot = surface;
                end->target = target;
            }
            engine.AddSystem(start);
            engine.AddSystem(*end);
            if (const eng::Window* window = application.GetWindow()) {
                SDL_RendererInfo info;
                if (SDL_GetRendererInfo(window->Renderer(), &info) == 0) run.renderer = info.name;
            }
            if (target) {
                application.Render().SetTarget(target);
                application.Render().SetPresent(false);
                application.Render().SetSpherePictures(!options.sphereMeshes);
            }
            return first;
        });
        exitCode = app.Run();
    }
    // The application is gone by now, so nothing draws into the target any more; the renderer goes
    // before the surface it draws into.
    if (target) SDL_DestroyRenderer(target);
    if (surface) SDL_FreeSurface(surface);
    RemoveTempDir(o.dataDir);
    run.won = exitCode == 0;
    if (const char* dir = std::getenv("LASSODROP_BENCH_FRAMES"); dir && *dir) {
        std::ofstream out(std::string(dir) + "/level-" + std::to_string(level) + (options.draw ? "-drawn" : "") + ".csv");
        out << "frame,ms,physics_ms,draw_ms,balls\n";
        for (std::size_t i = 0; i < run.frames.size(); ++i)
            out << i << ',' << run.frames[i].ms << ',' << run.frames[i].physicsMs << ',' << run.frames[i].drawMs << ',' << run.frames[i].balls << '\n';
    }
    return run;
}

std::vector<int> BundledLevels() {
    std::vector<int> levels;
    if (const char* only = std::getenv("LASSODROP_BENCH_LEVELS"); only && *only) {
        for (const char* p = only; *p;) {
            char* next = nullptr;
            const long n = std::strtol(p, &next, 10);
            // Text that is not a number ends the list: "2,x,14" gives only level 2.
            if (next == p) break;
            if (n > 0) levels.push_back(static_cast<int>(n));
            // Steps over a comma; a space is left for strtol to skip, so "2 14" works as well.
            p = *next == ',' ? next + 1 : next;
        }
        return levels;
    }
    for (int n = 1; n < 1000; ++n) {
        const auto file = std::filesystem::path(LASSODROP_CONTENT_DIR) / "solutions" / ("level-" + std::to_string(n) + ".json");
        // The first gap ends the search: with solutions 1, 2 and 4 only 1 and 2 are returned.
        if (!std::filesystem::exists(file)) break;
        levels.push_back(n);
    }
    return levels;
}

// Taken by value, as nth_element reorders it. An even count gives the upper of the two middle
// values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace bench
