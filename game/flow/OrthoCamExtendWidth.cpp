/*
 * Recomputes the orthographic size on creation and on every update, so a change of window shape
 * takes effect by the next update.
 */
#include "game/flow/OrthoCamExtendWidth.h"

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "game/flow/CamExtendWidth.h"

namespace game {

void OrthoCamExtendWidth::OnCreate() {
    if (!componentCamera) componentCamera.Reset(GetComponent<eng::gfx::Camera>());
    // Apply overwrites the camera's size, so the starting value is kept here; scaling the live one
    // would compound.
    if (auto* cam = componentCamera.Get()) _initialSize = cam->orthographicSize;
    if (defaultResolution.y > 0) _targetAspect = defaultResolution.x / defaultResolution.y;
    Apply();
}

void OrthoCamExtendWidth::Update(float) { Apply(); }

void OrthoCamExtendWidth::Apply() {
    if (auto* cam = componentCamera.Get())
        cam->orthographicSize = CamExtendWidth::EvalOrthographicSize(_initialSize, _targetAspect, cam->Aspect());
}

}  // namespace game
