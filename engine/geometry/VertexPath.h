#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/geometry/EndOfPath.h"
#include "engine/core/Math.h"

namespace eng {

// A polyline path through authored points, sampled by vertex index or by distance travelled.
// Points are in whatever space they were given in; Transformed() maps them to another.
class VertexPath {
public:
    VertexPath() = default;
    // A closed path also runs from the last point back to the first.
    explicit VertexPath(std::vector<Vec3> points, bool closed = false);

    int Count() const { return static_cast<int>(_points.size()); }
    // Vertex i; throws std::out_of_range outside 0 .. Count() - 1.
    Vec3 Point(int i) const;
    std::span<const Vec3> Points() const { return _points; }
    bool IsClosed() const { return _closed; }
    float Length() const { return _cumulative.empty() ? 0.0f : _cumulative.back(); }

    // Point at distance d from the first vertex; distances outside 0 .. Length() follow `end`.
    // An empty path gives the origin, a single point gives that point.
    Vec3 PointAtDistance(float d, EndOfPath end) const;
    // Unit direction of the path (first vertex towards last) where PointAtDistance lands.
    // Zero for a path without length.
    Vec3 DirectionAtDistance(float d, EndOfPath end) const;
    // Distance along the path of the path point nearest to `point`.
    float ClosestDistance(Vec3 point) const;

    // The same path with every point mapped (for example from local to world space).
    VertexPath Transformed(const std::function<Vec3(Vec3)>& map) const;

private:
    int SegmentCount() const { return static_cast<int>(_cumulative.size()) - 1; }
    Vec3 SegmentStart(int s) const { return _points[static_cast<std::size_t>(s)]; }
    Vec3 SegmentEnd(int s) const { return _points[(static_cast<std::size_t>(s) + 1) % _points.size()]; }
    float Wrap(float d, EndOfPath end) const;
    int SegmentAt(float d) const;

    std::vector<Vec3> _points;
    std::vector<float> _cumulative;  // distance at the start of each segment, then the total
    bool _closed = false;
};

}  // namespace eng
