#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/ReplayLog.h"
#include "engine/input/PointerEvent.h"

namespace eng {
class Engine;
class Window;
namespace gfx {
class RenderSystem;
}
}  // namespace eng

namespace eng::app {

// Runs the game: a window (or headless), the engine and its render system, the frame loop, replay
// recording and playback, and the final screenshot. One runs at a time.
//
// Frame numbers count from 0; the pointer events of frame F reach the sink just before frame F runs.
// Headless, while recording and while replaying, every frame lasts exactly 1/60 s.
class Application {
public:
    using PointerSink = std::function<void(const input::PointerEvent&)>;
    // Builds the game on the engine (scenes, systems, the pointer sink); returns the first scene's name.
    using Setup = std::function<std::string(Engine&, Application&)>;
    // Runs after the last frame while the engine still lives.
    using Teardown = std::function<void(Engine&)>;
    // What the game adds to the state hash (ball count, phase).
    using StateProbe = std::function<std::uint64_t()>;

    static constexpr float FixedFrameTime = 1.f / 60.f;
    static constexpr int DefaultHeadlessFrames = 600;
    static constexpr int HeadlessWidth = 540, HeadlessHeight = 1170;
    static constexpr int ExitWon = 0, ExitFailed = 3, ExitBadArguments = 2, ExitError = 1;

    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Parses the arguments with the game's command line (the engine's options and the game's) and runs
    // with `title` on the window; bad arguments print the usage and give 2.
    static int Main(int argc, char** argv, CommandLine& commandLine, const std::string& title, Setup setup);

    void SetSetup(Setup setup) { _setup = std::move(setup); }
    // The window's title.
    void SetTitle(std::string title) { _title = std::move(title); }
    void SetTeardown(Teardown teardown) { _teardown = std::move(teardown); }
    void SetStateProbe(StateProbe probe) { _stateProbe = std::move(probe); }
    // The physics state (every body's transform and velocities, bit for bit) and the game's probe.
    std::uint64_t StateHash() const;
    // The hashes taken so far this run, one per ReplayLog::HashInterval frames.
    const std::vector<std::uint64_t>& Hashes() const { return _hashes; }
    // The process exit code.
    int Run();

    static Application* Current();
    // The options with the replay's seed filled in where the command line gave none.
    const Options& GetOptions() const { return _options; }
    // The replay being played, when there is one.
    const ReplayLog* Replay() const { return _replaying ? &_replay : nullptr; }
    // The recording being made (saved at the end with --record); the game notes its level in it.
    ReplayLog& Recording() { return _record; }
    std::uint64_t Seed() const { return *_options.seed; }
    Engine& GetEngine() { return *_engine; }
    gfx::RenderSystem& Render() { return *_render; }
    Window* GetWindow() { return _window.get(); }
    int FrameIndex() const { return _frame; }

    // Where pointer events go (the input system); the recorder and the replay sit in front of it.
    void SetPointerSink(PointerSink sink) { _sink = std::move(sink); }
    const PointerSink& GetPointerSink() const { return _sink; }

    // The game's verdict: with --exit-on-result it prints `line` and ends the run with `exitCode`.
    void ReportResult(int exitCode, const std::string& line);
    // Ends the run after the current frame.
    void Quit(int exitCode = 0);

private:
    void Deliver(const input::PointerEvent& event);
    void TakeHash();
    void OnLiveEvent(const input::PointerEvent& event);
    bool WriteScreenshot(std::string& error);
    int Fail(const std::string& message);

    Options _options;
    std::string _title;
    Setup _setup;
    Teardown _teardown;
    StateProbe _stateProbe;
    std::vector<std::uint64_t> _hashes;
    bool _diverged = false;
    PointerSink _sink;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<gfx::RenderSystem> _render;
    std::unique_ptr<Window> _window;
    ReplayLog _replay;
    ReplayLog _record;
    bool _replaying = false, _recording = false;
    bool _sdlStarted = false;
    int _frame = 0;
    int _exitCode = 0;
};

}  // namespace eng::app
