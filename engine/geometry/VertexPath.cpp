/*
 * Samples a polyline by distance with the help of a table of running lengths. The constructor
 * fills the table once; distance queries fold the request into the path's range, binary-search the
 * table for a segment and work between that segment's ends. The nearest-point query scans the
 * segments instead. No method edits the points later, so table and points stay in step, and
 * mapping builds and measures a new path.
 */
#include "engine/geometry/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

VertexPath::VertexPath(std::vector<Vec3> points, bool closed) : _points(std::move(points)), _closed(closed) {
    if (_points.size() < 2) return;
    // Closing adds a segment: points (0,0,0), (3,0,0), (3,4,0) give the table 0, 3, 7 when open
    // and 0, 3, 7, 12 when closed.
    const std::size_t segments = _closed ? _points.size() : _points.size() - 1;
    _cumulative.reserve(segments + 1);
    _cumulative.push_back(0.0f);
    for (std::size_t s = 0; s < segments; ++s) {
        const int i = static_cast<int>(s);
        _cumulative.push_back(_cumulative.back() + Distance(SegmentStart(i), SegmentEnd(i)));
    }
}

Vec3 VertexPath::Point(int i) const {
    if (i < 0 || i >= Count()) throw std::out_of_range("VertexPath point index out of range");
    return _points[static_cast<std::size_t>(i)];
}

float VertexPath::Wrap(float d, EndOfPath end) const {
    const float length = Length();
    if (!(length > 0.0f) || std::isnan(d)) return 0.0f;
    switch (end) {
    case EndOfPath::Loop: {
        // fmod keeps the sign of d. With length 10, -3 becomes 7, and 10 itself becomes 0.
        float m = std::fmod(d, length);
        return m < 0.0f ? m + length : m;
    }
    case EndOfPath::Reverse: {
        // A round trip is twice the length: with length 10, 13 gives 7 on the way back, and -3
        // becomes 17, then 3.
        float m = std::fmod(d, 2.0f * length);
        if (m < 0.0f) m += 2.0f * length;
        return m <= length ? m : 2.0f * length - m;
    }
    case EndOfPath::Stop:
        break;
    }
    return std::clamp(d, 0.0f, length);
}

int VertexPath::SegmentAt(float d) const {
    // The last segment that starts at or before d; zero-length segments are passed over.
    auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), d);
    int s = static_cast<int>(it - _cumulative.begin()) - 1;
    // With the table 0, 3, 7, d = 7 gives index 2, one past the last segment, so it is clamped to
    // 1.
    return std::clamp(s, 0, SegmentCount() - 1);
}

Vec3 VertexPath::PointAtDistance(float d, EndOfPath end) const {
    if (_points.empty()) return {};
    if (SegmentCount() < 1) return _points.front();
    const float w = Wrap(d, end);
    const int s = SegmentAt(w);
    const float segLength = _cumulative[static_cast<std::size_t>(s) + 1] - _cumulative[static_cast<std::size_t>(s)];
    const float t = segLength > 0.0f ? std::clamp((w - _cumulative[static_cast<std::size_t>(s)]) / segLength, 0.0f, 1.0f)
                                     : 0.0f;
    return Lerp(SegmentStart(s), SegmentEnd(s), t);
}

Vec3 VertexPath::DirectionAtDistance(float d, EndOfPath end) const {
    if (SegmentCount() < 1 || !(Length() > 0.0f)) return {};
    const int s = SegmentAt(Wrap(d, end));
    return (SegmentEnd(s) - SegmentStart(s)).Normalized();
}

float VertexPath::ClosestDistance(Vec3 point) const {
    float best = -1.0f;
    float bestDistance = 0.0f;
    for (int s = 0; s < SegmentCount(); ++s) {
        const Vec3 a = SegmentStart(s);
        const Vec3 ab = SegmentEnd(s) - a;
        const float len2 = ab.LengthSquared();
        const float t = len2 > 0.0f ? std::clamp(Dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d2 = (point - (a + ab * t)).LengthSquared();
        // The strict comparison keeps the earliest segment on a tie; the negative start value lets
        // the first one in.
        if (best < 0.0f || d2 < best) {
            best = d2;
            bestDistance = _cumulative[static_cast<std::size_t>(s)] + t * std::sqrt(len2);
        }
    }
    return bestDistance;
}

VertexPath VertexPath::Transformed(const std::function<Vec3(Vec3)>& map) const {
    std::vector<Vec3> mapped;
    mapped.reserve(_points.size());
    for (const Vec3& p : _points) mapped.push_back(map(p));
    return VertexPath(std::move(mapped), _closed);
}

}  // namespace eng
