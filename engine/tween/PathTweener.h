#pragma once
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPath.h"

namespace eng {
class Transform;
}

namespace eng::tw::detail {

// Moves a transform along a path that starts at its position when the tween starts and runs through
// the waypoints at constant speed; optionally turns it to look along the path.
class PathTweener final : public TweenCore {
public:
    PathTweener(Transform& transform, bool local, std::vector<Vec3> waypoints, double duration, PathOptions options);

    const TweenPath& Path() const { return _path; }

protected:
    void CaptureStart() override;
    void Evaluate(float eased, int increments) override;

private:
    Vec3 Get() const;
    void Set(Vec3 p) const;

    Transform* _transform;
    bool _local;
    std::vector<Vec3> _waypoints;
    PathOptions _options;
    TweenPath _path;
};

}  // namespace eng::tw::detail
