#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Scene.h"

namespace eng {

// Background load of a scene; it activates once allowed.
struct SceneLoad {
    std::string sceneName;
    float progress = 0;           // reaches 0.9 when loaded, 1 when active
    bool allowActivation = true;
    bool isDone = false;
};

// The frame loop, the scenes and the plugged-in systems. One runs at a time.
class Engine {
public:
    struct Config {
        float fixedDelta = 0.02f;
        int maxFixedStepsPerFrame = 4;
        bool headless = true;
    };
    Engine();
    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    static Engine& Get();

    const Config& GetConfig() const { return _config; }
    Scene& ActiveScene() { return *_active; }
    // Lives across scene loads (app-lifetime objects).
    Scene& PersistentScene() { return *_persistent; }
    void DontDestroyOnLoad(Entity& root) { root.GetScene().MoveRootTo(root, *_persistent); }

    // Scenes by name: the builder fills a fresh scene.
    void RegisterScene(std::string name, std::function<void(Scene&)> builder);
    bool HasScene(const std::string& name) const { return _builders.count(name) != 0; }
    // Switches at the end of the current frame.
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    void ReloadActiveScene();
    // Switches now (between frames only).
    void LoadSceneNow(const std::string& name);

    // Adds a system (taken from another engine first); it gets Attached. The caller keeps it alive; a
    // system destroyed while added leaves by itself.
    void AddSystem(EngineSystem& system);
    // Lets a system go; it gets Detached.
    void RemoveSystem(EngineSystem& system);
    template <class T>
    T* FindSystem() const {
        for (auto* s : _systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // One frame of dt real seconds.
    void Frame(float dt);
    // Deterministic driver: n frames of a fixed length.
    void Advance(int frames, float frameDt = 1.f / 60.f);

    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }
    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }

private:
    friend class EngineSystem;
    void ApplySceneSwitch();
    // Drops a system without telling it (it is being destroyed, or being removed).
    void Forget(EngineSystem& system);

    Config _config;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::map<std::string, std::function<void(Scene&)>> _builders;
    std::vector<EngineSystem*> _systems;
    std::shared_ptr<SceneLoad> _pendingLoad;
    float _accumulator = 0;
    bool _paused = false;
    bool _quit = false;
};

}  // namespace eng
