/*
 * Evaluates a uniform Catmull-Rom segment as a cubic in t, and samples a whole path by running it
 * over each pair of neighbouring points.
 */
#include "engine/geometry/CatmullRom.h"

#include <algorithm>

namespace eng {

Vec3 CatmullRom::Evaluate(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

std::vector<Vec3> CatmullRom::SamplePath(std::span<const Vec3> points, int resolution) {
    std::vector<Vec3> out;
    if (points.empty()) return out;
    const int steps = std::max(1, resolution);
    const std::size_t n = points.size();
    // Three points at resolution 4 give 2 * 4 + 1 = 9 samples. The empty case has already
    // returned, so n - 1 cannot wrap.
    out.reserve((n - 1) * static_cast<std::size_t>(steps) + 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 p0 = points[i == 0 ? 0 : i - 1];
        const Vec3 p3 = points[std::min(i + 2, n - 1)];
        out.push_back(points[i]);
        // Starts at 1 because points[i] is already stored; the segment's end is added by the next
        // round or the final push.
        for (int k = 1; k < steps; ++k)
            out.push_back(Evaluate(p0, points[i], points[i + 1], p3, static_cast<float>(k) / static_cast<float>(steps)));
    }
    out.push_back(points[n - 1]);
    return out;
}

}  // namespace eng
