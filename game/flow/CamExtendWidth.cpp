/*
 * Pure projection arithmetic: each function turns a reference view and the screen's aspect into a
 * field of view or size, without touching a camera.
 */
#include "game/flow/CamExtendWidth.h"

#include <algorithm>
#include <cmath>

namespace game {

float CamExtendWidth::EvalPerspectiveFov(float targetFov, float targetAspect, float aspect) {
    const float a = std::min(targetAspect, aspect);
    // With 60 degrees and an aspect of 0.5 below the target, this gives about 98 vertically.
    return 2.f * std::atan(std::tan(targetFov * 0.5f * eng::Deg2Rad) / a) * eng::Rad2Deg;
}

float CamExtendWidth::EvalPlayAreaFov(float fov, float distance, eng::Vec2 playAreaHalfSize, float reservedTop,
                                      float reservedBottom, float aspect) {
    if (distance <= 0.f || aspect <= 0.f) return fov;
    // The free band is centred when top and bottom are alike; the larger of the two bounds the fit.
    const float free = std::max(0.1f, 1.f - 2.f * std::max(reservedTop, reservedBottom));
    // Reserved parts of 0.1 and 0.2 leave 0.6 free, so a half height of 6 needs 10.
    const float halfHeight = std::max({distance * std::tan(fov * 0.5f * eng::Deg2Rad), playAreaHalfSize.y / free,
                                       playAreaHalfSize.x / aspect});
    return 2.f * std::atan(halfHeight / distance) * eng::Rad2Deg;
}

float CamExtendWidth::EvalOrthographicSize(float initialSize, float targetAspect, float aspect) {
    if (aspect <= 0.f) return initialSize;
    return initialSize * std::max(1.f, targetAspect / aspect);
}

}  // namespace game
