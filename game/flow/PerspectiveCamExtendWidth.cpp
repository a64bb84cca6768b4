#include "game/flow/PerspectiveCamExtendWidth.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "game/flow/CamExtendWidth.h"

namespace game {

void PerspectiveCamExtendWidth::OnCreate() {
    if (!componentCamera) componentCamera.Reset(GetComponent<eng::gfx::Camera>());
    if (defaultResolution.y > 0) _targetAspect = defaultResolution.x / defaultResolution.y;
    Apply();
}

void PerspectiveCamExtendWidth::Update(float) { Apply(); }

void PerspectiveCamExtendWidth::Apply() {
    auto* cam = componentCamera.Get();
    if (!cam) return;
    const float fov = CamExtendWidth::EvalPerspectiveFov(targetFov, _targetAspect, cam->Aspect());
    const float distance = std::abs(cam->GetTransform().Position().z);
    cam->fieldOfView = CamExtendWidth::EvalPlayAreaFov(fov, distance, playAreaHalfSize, reservedTop, reservedBottom,
                                                       cam->Aspect());
}

}  // namespace game
