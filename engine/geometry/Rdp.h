#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Ramer–Douglas–Peucker line simplification. Keeps the first and last points and every point
// farther than `tolerance` from the segment of its kept neighbours.
class Rdp {
public:
    static std::vector<Vec2> Simplify(std::span<const Vec2> points, float tolerance);
    // Works in x and y; kept points keep their z.
    static std::vector<Vec3> Simplify(std::span<const Vec3> points, float tolerance);
};

}  // namespace eng
