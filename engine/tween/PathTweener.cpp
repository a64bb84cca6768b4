/*
 * Drives a transform along a path: CaptureStart builds the path from the current position and the
 * waypoints, then Evaluate places the transform at the eased progress and can turn it along the
 * direction of travel.
 */
#include "engine/tween/PathTweener.h"

#include "engine/core/Transform.h"

namespace eng::tw::detail {

PathTweener::PathTweener(Transform& transform, bool local, std::vector<Vec3> waypoints, double duration,
                         PathOptions options)
    : _transform(&transform), _local(local), _waypoints(std::move(waypoints)), _options(options) {
    SetDuration(duration);
}

Vec3 PathTweener::Get() const { return _local ? _transform->LocalPosition() : _transform->Position(); }

void PathTweener::Set(Vec3 p) const {
    if (_local)
        _transform->SetLocalPosition(p);
    else
        _transform->SetPosition(p);
}

void PathTweener::CaptureStart() {
    std::vector<Vec3> points;
    points.reserve(_waypoints.size() + 1);
    // Read at capture, not in the constructor, so moves made before then count. Local waypoints
    // get a local start.
    points.push_back(Get());
    points.insert(points.end(), _waypoints.begin(), _waypoints.end());
    _path = _options.type == PathType::CatmullRom ? TweenPath::CatmullRom(points, _options.resolution)
                                                  : TweenPath::Linear(points);
}

void PathTweener::Evaluate(float eased, int) {
    Vec3 p = _path.PointAt(eased);
    Set(p);
    if (!_options.orientToPath || _path.Length() <= 0.f) return;
    // A zero or negative look-ahead would give no forward direction.
    float ahead = std::max(_options.lookAhead, 1e-4f);
    Vec3 dir = _path.PointAt(eased + ahead) - p;
    // If the point ahead coincides with p, the direction comes from a point just behind; if that
    // fails too, the rotation is left alone.
    if (dir.LengthSquared() < 1e-12f) dir = p - _path.PointAt(eased - ahead);
    if (dir.LengthSquared() < 1e-12f) return;
    Quat look = Quat::LookRotation(dir, _options.up);
    if (_local)
        _transform->SetLocalRotation(look);
    else
        _transform->SetRotation(look);
}

}  // namespace eng::tw::detail
