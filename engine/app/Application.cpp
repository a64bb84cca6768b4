/*
 * Runs a game from its command line to its exit code, in a window or headless, with optional
 * recording, replay and a final screenshot. Main parses the arguments and hands over to Run, which
 * settles the seed and screen size, builds the engine, asks the setup hook for the first scene and
 * loops over frames. Live and replayed pointer events meet in Deliver, which records them and
 * passes them to the sink. Input and state hashes are both tied to the frame count, which is how a
 * replay can be checked against its recording.
 */
#include "engine/app/Application.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/app/Window.h"
#include "engine/content/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace eng::app {
namespace {
Application* g_current = nullptr;
}

Application::Application(Options options) : _options(std::move(options)) {}

// Run clears the pointer itself when it reaches its end; this covers its early failure returns.
// The comparison keeps one application from clearing another's entry.
Application::~Application() {
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

// Skips argv[0], so argc must be at least 1. Help goes to stdout with code 0, while a bad argument
// prints the error and the usage to stderr.
int Application::Main(int argc, char** argv, CommandLine& commandLine, const std::string& title, Setup setup) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = commandLine.Parse(args);
    if (parsed.help) {
        std::fputs(commandLine.Usage().c_str(), stdout);
        return 0;
    }
    if (!parsed.ok) {
        std::fprintf(stderr, "%s: %s\n%s", commandLine.Program().c_str(), parsed.error.c_str(), commandLine.Usage().c_str());
        return ExitBadArguments;
    }
    Application app(commandLine.GetOptions());
    app.SetTitle(title);
    app.SetSetup(std::move(setup));
    return app.Run();
}

int Application::Fail(const std::string& message) {
    Log::Error(message);
    return ExitError;
}

// Does nothing unless exitOnResult is set, so the game may report results in ordinary play. The
// line is flushed at once, so a reader on a pipe need not wait for the exit.
void Application::ReportResult(int exitCode, const std::string& line) {
    if (!_options.exitOnResult) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    Quit(exitCode);
}

// Only asks for the end: the loop in Run sees the request at its next check, then still writes the
// screenshot and recording. A code set before Run is lost, as Run starts from 0.
void Application::Quit(int exitCode) {
    _exitCode = exitCode;
    if (_engine) _engine->RequestQuit();
}

// The physics hash, or 0 without physics, with the optional probe's value mixed in. Recordings
// store these values, so a change to the formula makes older ones appear to diverge.
std::uint64_t Application::StateHash() const {
    const phys::Physics2D* physics = phys::Physics2D::Current();
    std::uint64_t hash = physics ? physics->StateHash() : 0;
    if (_stateProbe) hash ^= _stateProbe() + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}

void Application::TakeHash() {
    const std::uint64_t hash = StateHash();
    // The index is read before the push, so the nth hash of this run meets the nth of the
    // recording. Only the first difference is logged; the run goes on and ends with ExitError.
    // Hashes past the recording's end are not compared.
    const std::size_t index = _hashes.size();
    _hashes.push_back(hash);
    if (_recording) _record.hashes.push_back(hash);
    if (_replaying && !_diverged && index < _replay.hashes.size() && _replay.hashes[index] != hash) {
        _diverged = true;
        Log::Error("replay " + _options.replayFile + " differs from its recording at frame " + std::to_string(_frame) +
                   ": the state is not the one recorded");
    }
}

void Application::Deliver(const input::PointerEvent& event) {
    // Positions are stored in the screen size noted when recording began, since the window may
    // change size later. With 540 recorded and a screen now 1080 wide, x 270 is stored as 135. The
    // sink still gets the unscaled event.
    if (_recording) {
        input::PointerEvent e = event;
        e.screenPosition.x *= static_cast<float>(_record.screenWidth) / gfx::Screen::Size().x;
        e.screenPosition.y *= static_cast<float>(_record.screenHeight) / gfx::Screen::Size().y;
        _record.Add(_frame, e);
    }
    if (_sink) _sink(event);
}

void Application::OnLiveEvent(const input::PointerEvent& event) {
    if (_replaying) return;  // the replay is the only input
    Deliver(event);
}

// Draws the current scene once more through a software renderer into a surface in memory, so it
// works headless too. The previous target is put back afterwards.
bool Application::WriteScreenshot(std::string& error) {
    const int w = gfx::Screen::Width(), h = gfx::Screen::Height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot make the screenshot surface: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    bool ok = software != nullptr;
    if (!ok) error = std::string("cannot start the software renderer: ") + SDL_GetError();
    if (ok) {
        SDL_Renderer* previous = _render->Target();
        _render->SetTarget(software);
        _render->SetPresent(false);
        _render->DrawFrame();
        SDL_RenderFlush(software);
        _render->SetTarget(previous);
        // Headless runs had no target, so presenting stays off for them.
        _render->SetPresent(previous != nullptr);
        if (IMG_SavePNG(surface, _options.screenshotFile.c_str()) != 0) {
            error = "cannot write " + _options.screenshotFile + ": " + IMG_GetError();
            ok = false;
        }
        SDL_DestroyRenderer(software);
    }
    SDL_FreeSurface(surface);
    // Restore the window's size record (the drawing used the surface's).
    if (_window) _window->RefreshSize();
    return ok;
}

int Application::Run() {
    g_current = this;
    // A folder given in the options wins over the search from the program's own folder.
    // SDL_GetBasePath may return null, and its string must be freed with SDL_free.
    if (!_options.contentDir.empty()) {
        ContentDir::Set(_options.contentDir);
    } else if (char* base = SDL_GetBasePath()) {
        ContentDir::Set(ContentDir::FindFrom(base));
        SDL_free(base);
    }
    _exitCode = 0;
    _frame = 0;
    _hashes.clear();
    _diverged = false;
    if (!_options.replayFile.empty()) {
        std::string error;
        if (!ReplayLog::Load(_options.replayFile, _replay, error)) return Fail("cannot replay: " + error);
        _replaying = true;
        // The recorded seed is used only when the options give none.
        if (!_options.seed) _options.seed = _replay.seed;
    }
    // Headless runs default to seed 0 and so repeat; windowed ones draw a new seed. It is set
    // before the setup hook, so random numbers used there follow it as well.
    if (!_options.seed) _options.seed = _options.headless ? 0 : std::random_device{}();
    Rng::SetGlobalSeed(*_options.seed);

    if (_options.headless) {
        gfx::Screen::SetSize(_replaying ? _replay.screenWidth : HeadlessWidth,
                             _replaying ? _replay.screenHeight : HeadlessHeight);
        gfx::Screen::SetPixelScale(1);
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
            return Fail(std::string("cannot start SDL video: ") + SDL_GetError());
        _sdlStarted = true;
        std::string error;
        _window = Window::Create(_title, error, _options.renderer);
        if (!_window) {
            SDL_Quit();
            _sdlStarted = false;
            return Fail(error + " (use --headless to run without a display)");
        }
        _window->SetPointerSink([this](const input::PointerEvent& e) { OnLiveEvent(e); });
        Log::Info("renderer: " + _window->RendererDescription());
    }
    gfx::Screen::ResetSafeArea();

    Engine::Config config;
    config.headless = _options.headless;
    _engine = std::make_unique<Engine>(config);
    _render = std::make_unique<gfx::RenderSystem>();
    _engine->AddSystem(*_render);
    if (_window) {
        _render->SetTarget(_window->Renderer());
        _render->SetPresent(true);
    }

    if (!_options.recordFile.empty()) {
        _recording = true;
        _record = {};
        _record.seed = *_options.seed;
        // A recording of a replay keeps the replay's level; the game notes the level it plays.
        if (_replaying) _record.level = _replay.level;
        _record.screenWidth = gfx::Screen::Width();
        _record.screenHeight = gfx::Screen::Height();
    }

    std::string firstScene = _setup ? _setup(*_engine, *this) : std::string{};
    if (firstScene.empty() || !_engine->HasScene(firstScene)) {
        int code = Fail(firstScene.empty() ? "no scene to start" : "scene not registered: " + firstScene);
        _engine.reset();
        _window.reset();
        if (_sdlStarted) SDL_Quit();
        return code;
    }
    _engine->LoadSceneNow(firstScene);

    // Real time would make each run differ, so headless, replayed and recorded runs all advance by
    // the same step.
    const bool fixedStep = _options.headless || _replaying || _recording;
    // -1 means no limit. Frames count from 0, so a replay whose last frame is 899 needs 900 of
    // them, hence the + 1.
    int frameLimit = -1;
    if (_options.frames) frameLimit = *_options.frames;
    else if (_options.headless) frameLimit = std::max(DefaultHeadlessFrames, _replay.LastFrame() + 1);

    Uint64 last = SDL_GetPerformanceCounter();
    const auto framePeriod = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(FixedFrameTime));
    auto nextFrame = std::chrono::steady_clock::now();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!_engine->QuitRequested() && (frameLimit < 0 || _frame < frameLimit)) {
        if (_window) {
            if (_window->HasFocus()) _window->PumpEvents(*_engine);
            else _window->WaitEvents(*_engine, 100);  // idle while paused
            if (_engine->QuitRequested()) break;
        }
        // Events go in before the frame with their recorded number, as live ones do, scaled from
        // the recorded screen size to the present one.
        if (_replaying)
            if (const ReplayLog::Frame* f = _replay.Find(_frame))
                for (input::PointerEvent e : f->events) {
                    e.screenPosition.x *= gfx::Screen::Size().x / static_cast<float>(_replay.screenWidth);
                    e.screenPosition.y *= gfx::Screen::Size().y / static_cast<float>(_replay.screenHeight);
                    Deliver(e);
                }
        float dt = FixedFrameTime;
        if (!fixedStep) {
            Uint64 now = SDL_GetPerformanceCounter();
            // A stall (dragging the window, a breakpoint) does not turn into a jump.
            dt = static_cast<float>(std::min(static_cast<double>(now - last) / ticksPerSecond, 0.1));
            last = now;
        }
        Uint64 frameStart = SDL_GetPerformanceCounter();
        _engine->Frame(dt);
        ++_frame;
        // The count has already gone up, so a hash describes the state after a whole number of
        // intervals, never the untouched start.
        if (_frame % ReplayLog::HashInterval == 0) TakeHash();
        if (_window && fixedStep) {
            // Keep recorded and replayed runs at about real time when vsync does not.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
            // The wait is cut to whole milliseconds: 12.4 ms left waits 12.
            if (spent < FixedFrameTime) SDL_Delay(static_cast<Uint32>((FixedFrameTime - spent) * 1000));
        } else if (_window && !_window->Vsync()) {
            // Nothing waits for the display: 60 frames a second instead of a spinning core. A frame
            // that ran late starts the count again rather than being caught up.
            nextFrame += framePeriod;
            const auto now = std::chrono::steady_clock::now();
            if (nextFrame < now) nextFrame = now;
            else std::this_thread::sleep_until(nextFrame);
        }
    }

    // A diverged replay fails even if the game asked for code 0.
    int code = _diverged ? ExitError : _exitCode;
    // Taken before the teardown, while the scene still exists to be drawn.
    if (!_options.screenshotFile.empty()) {
        std::string error;
        if (!WriteScreenshot(error)) code = Fail(error);
    }
    // If 600 frames ran and the last event came at 410, an empty frame 599 is added.
    if (_recording) {
        // An empty last frame keeps the run's length, so a headless replay runs as long as the recording.
        if (_frame > 0 && _record.LastFrame() < _frame - 1) _record.frames.push_back({_frame - 1, {}});
        std::string error;
        if (!_record.Save(_options.recordFile, error)) code = Fail("cannot save the recording: " + error);
    }
    // The order matters: the hook still gets a live engine, the render system drops the window's
    // renderer before the window goes and leaves the engine before it is destroyed, and SDL shuts
    // down last.
    if (_teardown) _teardown(*_engine);
    _render->SetTarget(nullptr);
    _engine->RemoveSystem(*_render);
    _engine.reset();
    _render.reset();
    _window.reset();
    gfx::Fonts::Shutdown();
    if (_sdlStarted) SDL_Quit();
    _sdlStarted = false;
    g_current = nullptr;
    return code;
}

}  // namespace eng::app
