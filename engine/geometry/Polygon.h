#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Queries on simple polygons given as their vertices in order (closing edge implied).

// Signed area: positive for counter-clockwise vertices.
float PolygonArea(std::span<const Vec2> polygon);

// Even-odd rule, so concave polygons work. Points exactly on an edge may go either way.
bool IsPointInPolygon(std::span<const Vec2> polygon, Vec2 point);

// True when every turn goes the same way (collinear vertices allowed) and the area is not zero.
bool IsConvexPolygon(std::span<const Vec2> polygon);

// The polygon counter-clockwise, without repeated (closer than weldDistance), collinear or
// back-tracking vertices; empty when fewer than 3 vertices remain.
std::vector<Vec2> CleanPolygon(std::span<const Vec2> polygon, float weldDistance);

// True when the polygons share any point: an edge crossing, or one inside the other.
bool PolygonsOverlap(std::span<const Vec2> a, std::span<const Vec2> b);

}  // namespace eng
