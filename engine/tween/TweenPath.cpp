/*
 * Turns waypoints into a polyline with a running length per sample, then finds points on it by
 * distance. Both builders drop repeated neighbours, append through AddSample and note which sample
 * each waypoint became. Waypoint indices therefore count the points left after that.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace eng::tw {
namespace {

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend.
Vec3 CatmullRomPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

// Waypoints with consecutive duplicates dropped.
std::vector<Vec3> Distinct(std::span<const Vec3> waypoints) {
    std::vector<Vec3> out;
    // Compares squared lengths, so points within 1e-6 merge. A closed path keeps its last point,
    // as only neighbours are compared.
    for (Vec3 p : waypoints)
        if (out.empty() || (p - out.back()).LengthSquared() > 1e-12f) out.push_back(p);
    return out;
}

}  // namespace

void TweenPath::AddSample(Vec3 p) {
    float length = _samples.empty() ? 0.f : _lengths.back() + Distance(_samples.back(), p);
    _samples.push_back(p);
    _lengths.push_back(length);
}

TweenPath TweenPath::Linear(std::span<const Vec3> waypoints) {
    TweenPath path;
    for (Vec3 p : Distinct(waypoints)) {
        path._waypointSample.push_back(path._samples.size());
        path.AddSample(p);
    }
    return path;
}

TweenPath TweenPath::CatmullRom(std::span<const Vec3> waypoints, int resolution) {
    std::vector<Vec3> pts = Distinct(waypoints);
    // The end points below need at least two waypoints, and two make a straight line anyway.
    if (pts.size() < 3) return Linear(pts);
    resolution = std::max(resolution, 1);
    TweenPath path;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Ends continue the first and last segments.
        Vec3 p0 = i == 0 ? pts[0] * 2.f - pts[1] : pts[i - 1];
        Vec3 p3 = i + 2 < n ? pts[i + 2] : pts[n - 1] * 2.f - pts[n - 2];
        path._waypointSample.push_back(path._samples.size());
        path.AddSample(pts[i]);
        // Starts at 1 because the waypoint itself is already added; the next one comes from the
        // next pass or after the loop.
        for (int s = 1; s < resolution; ++s)
            path.AddSample(CatmullRomPoint(p0, pts[i], pts[i + 1], p3, static_cast<float>(s) / static_cast<float>(resolution)));
    }
    path._waypointSample.push_back(path._samples.size());
    path.AddSample(pts[n - 1]);
    return path;
}

Vec3 TweenPath::PointAtDistance(float distance) const {
    if (_samples.empty()) return {};
    if (distance <= 0.f || _samples.size() == 1) return _samples.front();
    if (distance >= Length()) return _samples.back();
    // The returns above leave a distance strictly inside the path, so samples i - 1 and i both
    // exist. For lengths 0, 2, 6 and distance 3, i is 2 and t is 0.25.
    auto it = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    std::size_t i = static_cast<std::size_t>(it - _lengths.begin());  // first sample beyond
    float a = _lengths[i - 1], b = _lengths[i];
    float t = b > a ? (distance - a) / (b - a) : 0.f;
    return Lerp(_samples[i - 1], _samples[i], t);
}

float TweenPath::WaypointDistance(int i) const {
    if (_waypointSample.empty()) return 0.f;
    i = std::clamp(i, 0, WaypointCount() - 1);
    return _lengths[_waypointSample[static_cast<std::size_t>(i)]];
}

}  // namespace eng::tw
