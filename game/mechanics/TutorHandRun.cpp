/*
 * Loops a hand along a path with one tween at a time: Start stores the hand, trail, points and
 * duration, and each tween's completion callback calls Run to begin the next. That callback
 * captures this, so the object has to stay alive and in place while a run is active.
 */
#include "game/mechanics/TutorHandRun.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace game {

std::vector<eng::Vec3> TutorHandRun::WorldPositions(const std::vector<eng::Ref<eng::Entity>>& points) {
    std::vector<eng::Vec3> positions;
    positions.reserve(points.size());
    // Empty refs are skipped, so the result keeps the order but can be shorter than the input.
    for (const auto& point : points)
        if (point) positions.push_back(point->GetTransform().Position());
    return positions;
}

void TutorHandRun::Start(eng::Entity& hand, eng::gfx::TrailRenderer* trail, std::vector<eng::Vec3> path,
                         float duration) {
    Stop();
    _hand.Reset(&hand);
    _trail.Reset(trail);
    _path = std::move(path);
    _duration = duration;
    Run();
}

void TutorHandRun::Stop() { _tween.Kill(); }

void TutorHandRun::Run() {
    eng::Entity* hand = _hand.Get();
    // Returning here also ends the loop, because no new tween is made to call Run again.
    if (!hand || _path.empty()) return;
    ++_runs;
    if (auto* trail = _trail.Get()) trail->Clear();
    hand->GetTransform().SetPosition(_path.front());
    hand->SetActive(true);
    // The hand already stands on the first point, so four points leave three targets. A single
    // point becomes its own target, which keeps the tween's path from being empty.
    std::vector<eng::Vec3> rest(_path.begin() + 1, _path.end());
    if (rest.empty()) rest.push_back(_path.front());
    eng::tw::PathOptions options;
    options.type = eng::tw::PathType::CatmullRom;
    options.resolution = PathResolution;
    _tween = eng::tw::Path(hand->GetTransform(), std::move(rest), _duration, options);
    _tween.SetEase(eng::tw::Ease::Linear).SetLink(*hand).OnComplete([this] {
        if (eng::Entity* h = _hand.Get()) h->SetActive(false);
        if (auto* trail = _trail.Get()) trail->Clear();
        Run();
    });
}

}  // namespace game
