#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Uniform Catmull-Rom spline: passes through every given point.
class CatmullRom {
public:
    // Point between p1 (t = 0) and p2 (t = 1), shaped by p0 and p3.
    static Vec3 Evaluate(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

    // Samples the curve through `points`, `resolution` samples per segment, the end points doubled as
    // control points. Gives (count - 1) * resolution + 1 points, starting and ending on the given ends.
    static std::vector<Vec3> SamplePath(std::span<const Vec3> points, int resolution);
};

}  // namespace eng
