#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng::gfx {

// A point of a strip (a line or a trail) on the screen: x, y in pixels, z the depth.
struct StripPoint {
    Vec3 screen;
    float halfWidth = 0;
    Color color;
};

// Drops the inner points that the strip between their kept neighbours already passes through: the point
// lies within `pixels` of the straight piece, its half width within `pixels` and its colour within one
// step of a byte of what the piece interpolates there. The ends always stay. A straight, evenly fading
// trail becomes one piece; bends, width and colour changes that show keep their points.
void SimplifyStrip(std::vector<StripPoint>& points, float pixels = 0.5f);

}  // namespace eng::gfx
