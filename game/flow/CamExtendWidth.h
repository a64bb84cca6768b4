#pragma once
#include "engine/core/Math.h"

namespace game {

// The projection sizes that keep the playfield's width on any screen shape.
struct CamExtendWidth {
    // Vertical field of view that keeps `targetFov` horizontal on screens narrower than the target aspect.
    static float EvalPerspectiveFov(float targetFov, float targetAspect, float aspect);
    static float EvalOrthographicSize(float initialSize, float targetAspect, float aspect);
    // Vertical field of view at `distance` that shows the play area (half extents around the view's
    // centre) whole inside the screen band left free by `reservedTop` and `reservedBottom` (fractions of
    // the screen height, HUD and banner), and never less than `fov`.
    static float EvalPlayAreaFov(float fov, float distance, eng::Vec2 playAreaHalfSize, float reservedTop,
                                 float reservedBottom, float aspect);
};

}  // namespace game
