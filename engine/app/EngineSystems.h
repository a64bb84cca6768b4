#pragma once
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/input/WorldPicker.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace gfx {
class RenderSystem;
}

// Picks world colliders under a screen point: through the main camera onto the play plane, then a
// physics point query (triggers included), nearest to the camera first.
class CameraColliderPicker final : public input::WorldPicker {
public:
    void Pick(Vec2 screenPosition, std::vector<Entity*>& out) override;
};

// The standard systems of a running game, created together for an engine: physics, tweens, pointer
// input (with UI raycasts and world picking), UI and audio.
class EngineSystems {
public:
    struct Settings {
        bool openAudioDevice = false;
        std::uint32_t tweenSeed = 0;
    };
    EngineSystems(Engine& engine, Settings settings);
    explicit EngineSystems(Engine& engine) : EngineSystems(engine, Settings{}) {}
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    // Draws the UI kit through the render system (windowed and screenshot runs).
    void AttachUi(gfx::RenderSystem& render);

    phys::Physics2D& Physics() { return *_physics; }
    tw::Tweens& Tweens() { return *_tweens; }
    input::PointerInput& Input() { return _input; }
    ui::UiSystem& Ui() { return _ui; }
    audio::AudioSystem& Audio() { return *_audio; }

private:
    std::unique_ptr<phys::Physics2D> _physics;
    std::unique_ptr<tw::Tweens> _tweens;
    input::PointerInput _input;
    ui::UiSystem _ui;
    std::unique_ptr<audio::AudioSystem> _audio;
    CameraColliderPicker _picker;
    gfx::RenderSystem* _render = nullptr;
};

}  // namespace eng
