#include "engine/geometry/Segment.h"

#include <algorithm>

namespace eng {
namespace {

int Orientation(Vec2 a, Vec2 b, Vec2 p) {
    float c = Cross(b - a, p - a);
    return c > 0.0f ? 1 : (c < 0.0f ? -1 : 0);
}

// p lies within the bounding box of ab (used once p is known to be collinear with ab).
bool WithinBox(Vec2 a, Vec2 b, Vec2 p) {
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

}  // namespace

bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
    const int o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return (o1 == 0 && WithinBox(a, b, c)) || (o2 == 0 && WithinBox(a, b, d)) || (o3 == 0 && WithinBox(c, d, a)) ||
           (o4 == 0 && WithinBox(c, d, b));
}

std::optional<Vec2> SegmentIntersection(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (!SegmentsIntersect(a, b, c, d)) return std::nullopt;
    const Vec2 r = b - a, s = d - c;
    const float denom = Cross(r, s);
    if (denom != 0.0f) {
        const float t = std::clamp(Cross(c - a, s) / denom, 0.0f, 1.0f);
        return a + r * t;
    }
    // Collinear: the shared point nearest to a is a itself, or an end of cd.
    if (WithinBox(c, d, a)) return a;
    const float tc = Dot(c - a, r), td = Dot(d - a, r);
    const bool cOnAb = WithinBox(a, b, c), dOnAb = WithinBox(a, b, d);
    if (cOnAb && (!dOnAb || tc <= td)) return c;
    return d;
}

}  // namespace eng
