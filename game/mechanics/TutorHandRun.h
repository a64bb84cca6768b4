#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class Entity;
namespace gfx {
class TrailRenderer;
}
}  // namespace eng

namespace game {

// The hand of a drawing tutorial or a hint running along its path again and again: each run clears the
// trail, puts the hand at the first point, moves it along a Catmull-Rom curve through the points
// (resolution 10, linear) and hides it at the end.
class TutorHandRun {
public:
    static constexpr int PathResolution = 10;

    // World positions of the path's points.
    static std::vector<eng::Vec3> WorldPositions(const std::vector<eng::Ref<eng::Entity>>& points);

    void Start(eng::Entity& hand, eng::gfx::TrailRenderer* trail, std::vector<eng::Vec3> path, float duration);
    void Stop();
    bool IsRunning() const { return _tween.IsActive(); }
    int GetRunsStarted() const { return _runs; }

private:
    void Run();

    eng::Ref<eng::Entity> _hand;
    eng::Ref<eng::gfx::TrailRenderer> _trail;
    std::vector<eng::Vec3> _path;
    float _duration = 0;
    eng::tw::Tween _tween;
    int _runs = 0;
};

}  // namespace game
