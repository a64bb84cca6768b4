#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng::tw {

// A path through waypoints, sampled into a polyline walked at constant speed: straight segments, or a
// Catmull-Rom curve through every waypoint (full 3D) with `resolution` samples per segment.
class TweenPath {
public:
    TweenPath() = default;
    static TweenPath CatmullRom(std::span<const Vec3> waypoints, int resolution);
    static TweenPath Linear(std::span<const Vec3> waypoints);

    float Length() const { return _lengths.empty() ? 0.f : _lengths.back(); }
    // Point at a distance along the path, clamped to its ends.
    Vec3 PointAtDistance(float distance) const;
    // Point at a fraction of the length.
    Vec3 PointAt(float fraction) const { return PointAtDistance(fraction * Length()); }
    // Distance along the path at which it passes waypoint i.
    float WaypointDistance(int i) const;
    int WaypointCount() const { return static_cast<int>(_waypointSample.size()); }

private:
    void AddSample(Vec3 p);

    std::vector<Vec3> _samples;
    std::vector<float> _lengths;  // cumulative, per sample
    std::vector<std::size_t> _waypointSample;
};

}  // namespace eng::tw
