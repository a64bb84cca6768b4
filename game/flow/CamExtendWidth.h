#pragma once
#include "engine/core/Math.h"

namespace game {

// The projection sizes that keep the playfield's width on any screen shape.
struct CamExtendWidth {
    // Vertical field of view that keeps `targetFov` horizontal on screens narrower than the target aspect.
    static float EvalPerspectiveFov(float targetFov, float targetAspect, float aspect);
    static float EvalOrthographicSize(float initialSize, float targetAspect, float aspect);
};

}  // namespace game
