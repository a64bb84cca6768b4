/*
 * Creates the engine's standard systems, registers them and connects pointer input to the UI
 * raycaster and the collider picker. The engine is handed references to objects owned here, so
 * destruction first takes them out of it. Attaching the UI to a renderer is a separate, optional
 * step, which teardown undoes only if it happened.
 */
#include "engine/app/EngineSystems.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void CameraColliderPicker::Pick(Vec2 screenPosition, std::vector<Entity*>& out) {
    gfx::Camera* camera = gfx::Camera::Main();
    phys::Physics2D* physics = phys::Physics2D::Current();
    if (!camera || !physics) return;
    Vec3 cameraPos = camera->GetTransform().Position();
    // The depth is the distance from the camera to the plane z = 0: a camera at z = -10 gives 10.
    Vec3 onPlane = camera->ScreenToWorldPoint(screenPosition, -cameraPos.z);
    std::array<phys::Collider*, 64> hits{};
    int n = physics->OverlapPoint(onPlane.XY(), hits, phys::AllLayers, true);
    std::vector<phys::Collider*> found(hits.begin(), hits.begin() + n);
    // Nearest to the camera first (smaller z is closer: the camera looks along +z).
    std::stable_sort(found.begin(), found.end(), [](phys::Collider* a, phys::Collider* b) {
        return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    // An entity with several colliders is listed once, at the place of its nearest one. Entities
    // already in `out` stay there, ahead of the new ones.
    for (phys::Collider* c : found) {
        Entity* e = &c->GetEntity();
        if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    }
}

EngineSystems::EngineSystems(Engine& engine, Settings settings)
    : _physics(std::make_unique<phys::Physics2D>()),
      _tweens(std::make_unique<tw::Tweens>()),
      _audio(std::make_unique<audio::AudioSystem>(settings.openAudioDevice)) {
    _tweens->SetRandomSeed(settings.tweenSeed);
    engine.AddSystem(*_physics);
    engine.AddSystem(*_tweens);
    engine.AddSystem(_input);
    engine.AddSystem(_ui);
    engine.AddSystem(*_audio);
    _input.SetUiRaycaster(&_ui);
    _input.SetWorldPicker(&_picker);
}

// The systems leave in the reverse of the order they were added, before the members holding them
// are destroyed.
EngineSystems::~EngineSystems() {
    if (_render) _ui.Detach();
    _ui.ReleaseRenderResources();
    // Each leaves the engine it is still in (none when the engine ended first).
    const std::array<EngineSystem*, 5> systems{_audio.get(), &_ui, &_input, _tweens.get(), _physics.get()};
    for (EngineSystem* s : systems)
        if (Engine* engine = s->AddedTo()) engine->RemoveSystem(*s);
}

void EngineSystems::AttachUi(gfx::RenderSystem& render) {
    _render = &render;
    _ui.AttachTo(render);
}

}  // namespace eng
