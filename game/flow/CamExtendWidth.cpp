#include "game/flow/CamExtendWidth.h"

#include <algorithm>
#include <cmath>

namespace game {

float CamExtendWidth::EvalPerspectiveFov(float targetFov, float targetAspect, float aspect) {
    const float a = std::min(targetAspect, aspect);
    return 2.f * std::atan(std::tan(targetFov * 0.5f * eng::Deg2Rad) / a) * eng::Rad2Deg;
}

float CamExtendWidth::EvalOrthographicSize(float initialSize, float targetAspect, float aspect) {
    if (aspect <= 0.f) return initialSize;
    return initialSize * std::max(1.f, targetAspect / aspect);
}

}  // namespace game
