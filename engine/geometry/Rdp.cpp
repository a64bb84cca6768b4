/*
 * Thins out a polyline with the Ramer-Douglas-Peucker method: between two kept points, the
 * farthest point is kept if it lies beyond the tolerance, and both halves are then examined.
 * KeptPoints works on indices through a callback, which lets both overloads share it and return
 * their original points.
 */
#include "engine/geometry/Rdp.h"

#include <utility>

namespace eng {
namespace {

float SquaredDistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.LengthSquared();
    // The ends coincide, as in a closed path, so the distance to that point is used and the
    // division is avoided.
    if (len2 <= 0.0f) return (p - a).LengthSquared();
    float t = Dot(p - a, ab) / len2;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return (p - (a + ab * t)).LengthSquared();
}

// Marks the points to keep; `at(i)` gives point i in x, y.
template <class At>
std::vector<bool> KeptPoints(std::size_t count, float tolerance, At at) {
    std::vector<bool> keep(count, false);
    if (count == 0) return keep;
    keep.front() = keep.back() = true;
    const float tol2 = tolerance * tolerance;
    // A stack of index ranges replaces recursion, so long inputs cannot exhaust the call stack.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    if (count > 2) spans.emplace_back(0, count - 1);
    while (!spans.empty()) {
        auto [first, last] = spans.back();
        spans.pop_back();
        float worst = -1.0f;
        std::size_t worstIndex = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            float d = SquaredDistanceToSegment(at(i), at(first), at(last));
            if (d > worst) {
                worst = d;
                worstIndex = i;
            }
        }
        // With a tolerance of 0.2, a point 0.1 away gives about 0.01 against 0.04, and the whole
        // span between the ends is dropped.
        if (worst > tol2) {
            keep[worstIndex] = true;
            // Only ranges with a point between their ends are worth examining.
            if (worstIndex - first > 1) spans.emplace_back(first, worstIndex);
            if (last - worstIndex > 1) spans.emplace_back(worstIndex, last);
        }
    }
    return keep;
}

template <class V, class At>
std::vector<V> Collect(std::span<const V> points, float tolerance, At at) {
    std::vector<bool> keep = KeptPoints(points.size(), tolerance, at);
    std::vector<V> out;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (keep[i]) out.push_back(points[i]);
    return out;
}

}  // namespace

std::vector<Vec2> Rdp::Simplify(std::span<const Vec2> points, float tolerance) {
    return Collect(points, tolerance, [&](std::size_t i) { return points[i]; });
}

std::vector<Vec3> Rdp::Simplify(std::span<const Vec3> points, float tolerance) {
    // Distances use XY() alone, so differences in z never cause a point to be kept, though kept
    // points retain their z.
    return Collect(points, tolerance, [&](std::size_t i) { return points[i].XY(); });
}

}  // namespace eng
