#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace eng {

// True when segments ab and cd share at least one point (touching and collinear overlap included).
bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

// A shared point of ab and cd: the crossing point, or for collinear overlapping segments the shared
// point nearest to a. Empty when they do not meet.
std::optional<Vec2> SegmentIntersection(Vec2 a, Vec2 b, Vec2 c, Vec2 d);

}  // namespace eng
