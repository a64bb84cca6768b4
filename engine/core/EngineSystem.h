#pragma once

namespace eng {

class Engine;
class Scene;

// A subsystem plugged into the frame loop (physics, tweens, input, rendering, audio, SDK).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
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
};

}  // namespace eng
