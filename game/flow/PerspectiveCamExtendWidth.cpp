/*
 * Sets the camera's field of view in two steps, on creation and on every update: first from the
 * target angle and the aspect ratios, then adjusted for the play area and the reserved bands. Both
 * start from the stored settings, not the camera's current angle, so repeated calls do not
 * accumulate.
 */
#include "game/flow/PerspectiveCamExtendWidth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/SafeArea.h"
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
    // The play area lies at depth 0, so the camera's absolute z is its distance.
    const float distance = std::abs(cam->GetTransform().Position().z);
    // The HUD's band lies inside the safe area: under a notch it starts below the inset.
    float top = reservedTop;
    const float height = eng::gfx::Screen::Size().y;
    if (height > 0) {
        const eng::ui::PixelRect safe = eng::ui::SafeArea::Rect();
        // With height 2000, safe.y 100 and safe height 1800, the inset is 0.05 and top becomes
        // 0.05 + 0.085 x 0.9 = 0.1265.
        const float inset = std::clamp((height - safe.y - safe.height) / height, 0.f, 0.5f);
        top = inset + reservedTop * std::clamp(safe.height / height, 0.f, 1.f);
    }
    cam->fieldOfView = CamExtendWidth::EvalPlayAreaFov(fov, distance, playAreaHalfSize, top, reservedBottom,
                                                       cam->Aspect());
}

}  // namespace game
