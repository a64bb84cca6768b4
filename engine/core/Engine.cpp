/*
 * Runs the frame loop over a persistent and an active scene and calls the plugged-in systems at
 * fixed points of it. Load requests just store a pending SceneLoad, which ApplySceneSwitch takes
 * up at the end of a frame. Time and Routines are global state, reset by the constructor.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/Routines.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config)
    : _config(config), _persistent(std::make_unique<Scene>("Persistent")), _active(std::make_unique<Scene>("Empty")) {
    g_current = this;
    _persistent->_engine = this;
    _active->_engine = this;
    Time::Mutable() = Time::State{};
    Routines::Reset();
}

// Systems hear of the unload while the active scene still has its objects. Each system's _engine
// is cleared before Detached, so its destructor no longer reaches back into this engine.
Engine::~Engine() {
    Routines::Reset();
    for (auto* s : _systems) s->BeforeSceneUnload(*_active);
    _active->Clear();
    _persistent->Clear();
    _active.reset();
    _persistent.reset();
    const std::vector<EngineSystem*> systems = std::move(_systems);
    _systems.clear();
    for (auto* s : systems) {
        s->_engine = nullptr;
        s->Detached();
    }
    // A later engine may have taken the slot, which then has to stay.
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }
// Needs a living engine; Current returns null when there is none.
Engine& Engine::Get() { return *g_current; }

void Engine::RegisterScene(std::string name, std::function<void(Scene&)> builder) {
    _builders[std::move(name)] = std::move(builder);
}

// Starting at 0.9 skips the waiting frame, so the next ApplySceneSwitch activates it. A newer
// request replaces a pending one.
void Engine::LoadScene(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    load->progress = 0.9f;
    _pendingLoad = load;
}

// Progress starts at 0: the first frame end raises it to 0.9, and a later one switches once
// allowActivation is true.
std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    _pendingLoad = load;
    return load;
}

void Engine::ReloadActiveScene() { LoadScene(_active->Name()); }

// Clears the active scene on the spot, so calling it from a hook would destroy objects still in
// use.
void Engine::LoadSceneNow(const std::string& name) {
    LoadScene(name);
    ApplySceneSwitch();
}

EngineSystem::~EngineSystem() {
    // The derived part is already gone here, so the system is dropped without a Detached call.
    if (_engine) _engine->Forget(*this);
}

void Engine::AddSystem(EngineSystem& system) {
    if (system._engine == this) return;
    if (system._engine) system._engine->RemoveSystem(system);
    system._engine = this;
    _systems.push_back(&system);
    // Systems of equal Order keep the order they were added in: adding a second 0 to 0, 10 puts it
    // between them.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](const EngineSystem* a, const EngineSystem* b) { return a->Order() < b->Order(); });
    system.Attached(*this);
}

void Engine::RemoveSystem(EngineSystem& system) {
    if (system._engine != this) return;
    Forget(system);
    system.Detached();
}

void Engine::Forget(EngineSystem& system) {
    _systems.erase(std::remove(_systems.begin(), _systems.end(), &system), _systems.end());
    system._engine = nullptr;
}

void Engine::ApplySceneSwitch() {
    if (!_pendingLoad) return;
    auto load = _pendingLoad;
    if (load->progress < 0.9f) {
        // The "background" part of a load takes one frame.
        load->progress = 0.9f;
        return;
    }
    if (!load->allowActivation) return;
    // Cleared before the builder runs, so a load requested while building stays pending for the
    // next switch.
    _pendingLoad.reset();
    auto it = _builders.find(load->sceneName);
    // The active scene's own name passes without a builder, so reloading such a scene yields an
    // empty one.
    if (it == _builders.end() && load->sceneName != _active->Name()) {
        Log::Error("scene not registered: " + load->sceneName);
        // Marked done although nothing was switched, so code waiting on the load can go on.
        load->isDone = true;
        return;
    }
    // Iterates over a copy because a system may add or remove systems during these calls.
    std::vector<EngineSystem*> systems = _systems;
    for (auto* s : systems) s->BeforeSceneUnload(*_active);
    _active->Clear();
    _active = std::make_unique<Scene>(load->sceneName);
    _active->_engine = this;

    // Leftover time from the old scene must not cause a tick in the new one.
    _accumulator = 0;
    for (auto* s : systems) s->BetweenScenes();
    if (it != _builders.end()) it->second(*_active);
    for (auto* s : systems) s->AfterSceneLoad(*_active);
    load->progress = 1.f;
    load->isDone = true;
}

void Engine::Frame(float dt) {
    auto& t = Time::Mutable();
    t.frame++;
    Routines::BeginFrame(t.frame);
    t.unscaledDelta = dt;
    t.realTime += dt;
    // While paused no physics tick comes due, but RunUpdate still runs with a delta of 0.
    float gameDt = _paused ? 0.f : dt;
    t.delta = gameDt;
    t.gameTime += gameDt;
    const float fixed = _config.fixedDelta;

    std::vector<EngineSystem*> systems = _systems;
    for (auto* s : systems) s->BeginFrame(dt);

    _accumulator += gameDt;
    // No spiral after a stall: at most a few ticks per frame.
    _accumulator = std::min(_accumulator, fixed * static_cast<float>(_config.maxFixedStepsPerFrame));
    // The small tolerance keeps float rounding from delaying a due tick. At 1/60 s per frame, the
    // first frame has no tick and the second has one, leaving about 0.0133.
    while (_accumulator >= fixed - 1e-6f) {
        _accumulator -= fixed;
        t.inFixedStep = true;
        t.fixedTime += fixed;
        _persistent->RunPhysicsStep(fixed);
        _active->RunPhysicsStep(fixed);
        for (auto* s : systems) s->AfterPhysicsHooks(fixed);
        t.inFixedStep = false;
        Routines::AfterFixedStep();
    }

    _persistent->RunUpdate(gameDt);
    _active->RunUpdate(gameDt);
    Routines::AfterUpdate(gameDt, dt, t.frame);
    for (auto* s : systems) s->AfterUpdate(gameDt, dt);

    _persistent->TickDelayedDestroys(gameDt);
    _active->TickDelayedDestroys(gameDt);
    _persistent->Sweep();
    _active->Sweep();
    for (auto* s : systems) s->EndFrame();
    for (auto* s : systems) s->Render();

    // Comes last, so no scene is torn down while its hooks or the systems' Render are running.
    ApplySceneSwitch();
}

void Engine::Advance(int frames, float frameDt) {
    // A quit request takes effect between frames; the frame that made it is finished.
    for (int i = 0; i < frames && !_quit; ++i) Frame(frameDt);
}

}  // namespace eng
