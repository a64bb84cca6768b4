#include "game/flow/PerspectiveCamExtendWidth.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "game/flow/CamExtendWidth.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::PerspectiveCamExtendWidth, "PerspectiveCamExtendWidth");

void PerspectiveCamExtendWidth::OnCreate() {
    if (!componentCamera) componentCamera.Reset(GetComponent<eng::gfx::Camera>());
    if (defaultResolution.y > 0) _targetAspect = defaultResolution.x / defaultResolution.y;
    Apply();
}

void PerspectiveCamExtendWidth::Update(float) { Apply(); }

void PerspectiveCamExtendWidth::Apply() {
    if (auto* cam = componentCamera.Get())
        cam->fieldOfView = CamExtendWidth::EvalPerspectiveFov(targetFov, _targetAspect, cam->Aspect());
}

}  // namespace game
