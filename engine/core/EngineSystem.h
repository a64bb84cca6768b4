#pragma once

namespace eng {

class Engine;
class Scene;

// A subsystem plugged into the frame loop (physics, tweens, input, rendering, audio, SDK).
// The engine adds and removes it (Engine::AddSystem / RemoveSystem); a system destroyed while still added
// leaves its engine, so the engine never calls a system that is gone.
class EngineSystem {
public:
    EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;
    virtual ~EngineSystem();
    // The engine it is added to, or null.
    Engine* AddedTo() const { return _engine; }
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void BeginFrame(float /*unscaledDt*/) {}
    // After every component's per-physics-step hook of one tick.
    virtual void AfterPhysicsHooks(float /*fixedDt*/) {}
    virtual void AfterUpdate(float /*dt*/, float /*unscaledDt*/) {}
    virtual void EndFrame() {}
    virtual void Render() {}
    // The active scene is about to be cleared / was replaced.
    virtual void BeforeSceneUnload(Scene&) {}
    // The old scene is gone and the next one not built yet.
    virtual void BetweenScenes() {}
    virtual void AfterSceneLoad(Scene&) {}
    // The engine hands itself when the system is added, and says when it lets the system go (removed,
    // or the engine ends first).
    virtual void Attached(Engine&) {}
    virtual void Detached() {}

private:
    friend class Engine;
    Engine* _engine = nullptr;
};

}  // namespace eng
