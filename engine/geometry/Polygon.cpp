/*
 * Answers area, containment, convexity and overlap questions about vertex lists, and normalises
 * such lists. The signed area underlies the others: IsConvexPolygon uses it to reject flat input,
 * and CleanPolygon to detect the winding. PolygonsOverlap goes from cheap to costly, with boxes
 * first, then edge pairs, then containment.
 */
#include "engine/geometry/Polygon.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/Segment.h"

namespace eng {
namespace {

struct Box {
    Vec2 min, max;
};

// Needs at least one point, since the box starts from the first; PolygonsOverlap returns on empty
// input before calling it.
Box Bounds(std::span<const Vec2> points) {
    Box box{points.front(), points.front()};
    for (Vec2 p : points) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

}  // namespace

float PolygonArea(std::span<const Vec2> polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) return 0.0f;
    // Relative to the first vertex to keep precision far from the origin.
    double twice = 0.0;
    const Vec2 o = polygon[0];
    // Sums a fan of triangles around o. A unit square gives 1 + 1 = 2, halved to an area of 1.
    for (std::size_t i = 1; i + 1 < n; ++i) twice += static_cast<double>(Cross(polygon[i] - o, polygon[i + 1] - o));
    return static_cast<float>(twice * 0.5);
}

bool IsPointInPolygon(std::span<const Vec2> polygon, Vec2 point) {
    bool inside = false;
    const std::size_t n = polygon.size();
    if (n < 3) return false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // Counts an edge only when exactly one end lies above the point. A vertex level with the
        // point is thus not counted twice as the ray passes through, and horizontal edges are
        // skipped, which keeps the division below away from zero.
        if ((a.y > point.y) != (b.y > point.y)) {
            const float x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < x) inside = !inside;
        }
    }
    return inside;
}

bool IsConvexPolygon(std::span<const Vec2> polygon) {
    const std::size_t n = polygon.size();
    if (n < 3 || PolygonArea(polygon) == 0.0f) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
        const float turn = Cross(b - a, c - b);
        if (turn == 0.0f) continue;
        const int s = turn > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    // Turning the same way but winding more than once (a star drawn in one stroke) is not convex.
    double angle = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 e1 = polygon[(i + 1) % n] - polygon[i], e2 = polygon[(i + 2) % n] - polygon[(i + 1) % n];
        // Adds up the signed turning angles. A square makes 4 * 90 = 360 degrees and passes; a
        // five-pointed star makes 5 * 144 = 720 and fails.
        angle += std::atan2(static_cast<double>(Cross(e1, e2)), static_cast<double>(Dot(e1, e2)));
    }
    return std::abs(std::abs(angle) - 2.0 * 3.14159265358979323846) < 1e-3;
}

bool PolygonsOverlap(std::span<const Vec2> a, std::span<const Vec2> b) {
    if (a.empty() || b.empty()) return false;
    const Box ba = Bounds(a), bb = Bounds(b);
    if (ba.max.x < bb.min.x || bb.max.x < ba.min.x || ba.max.y < bb.min.y || bb.max.y < ba.min.y) return false;
    const std::size_t na = a.size(), nb = b.size();
    for (std::size_t i = 0; i < na; ++i) {
        const Vec2 a0 = a[i], a1 = a[(i + 1) % na];
        for (std::size_t j = 0; j < nb; ++j)
            if (SegmentsIntersect(a0, a1, b[j], b[(j + 1) % nb])) return true;
    }
    // With no edges crossing, the polygons are either apart or nested, so one vertex of each
    // settles it.
    return IsPointInPolygon(b, a[0]) || IsPointInPolygon(a, b[0]);
}

std::vector<Vec2> CleanPolygon(std::span<const Vec2> polygon, float weldDistance) {
    // Turns whose sine is below this count as straight.
    constexpr float StraightSine = 1e-5f;
    auto straight = [](Vec2 prev, Vec2 at, Vec2 next) {
        const Vec2 e1 = at - prev, e2 = next - at;
        // Also true for a zero-length edge, where both sides are 0, and for a path that turns
        // straight back, since the direction is not checked.
        return std::fabs(Cross(e1, e2)) <= StraightSine * std::sqrt(e1.LengthSquared() * e2.LengthSquared());
    };
    std::vector<Vec2> v(polygon.begin(), polygon.end());
    const float weld2 = weldDistance * weldDistance;
    bool changed = true;
    while (changed && v.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < v.size() && v.size() >= 3;) {
            const std::size_t n = v.size();
            const Vec2 prev = v[(i + n - 1) % n], at = v[i], next = v[(i + 1) % n];
            if ((at - prev).LengthSquared() <= weld2 || straight(prev, at, next)) {
                // i stays put after an erase, so the vertex that slides into its place is checked
                // against its new predecessor.
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    if (v.size() < 3) return {};
    if (PolygonArea(v) < 0.0f) std::reverse(v.begin(), v.end());
    return v;
}

}  // namespace eng
