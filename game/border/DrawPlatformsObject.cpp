/*
 * Turns finger strokes into platforms, with one record per pointer id so several fingers can draw
 * at once. Pointer down opens a record, and each drag or release adds a point and rebuilds the
 * whole chain of bounds, joints and edge collider from the simplified stroke.
 */
#include "game/border/DrawPlatformsObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rdp.h"

namespace game {

// The result points into drawLines and is valid only until that container is next changed.
DrawPlatformsObject::DrawLine* DrawPlatformsObject::Find(int pointerId) {
    for (auto& line : drawLines)
        if (line.key == pointerId) return &line;
    return nullptr;
}

// Without a collider template no record is made, so later events of this pointer find nothing and
// are ignored.
void DrawPlatformsObject::OnPointerDown(int pointerId, eng::Vec2 world) {
    if (!lineColliderTemplate) return;
    eng::Entity& holder = GetScene().Instantiate(*lineColliderTemplate, {}, eng::Quat::Identity(),
                                                 boundsAndJointsParent.Get());
    DrawLine line;
    line.key = pointerId;
    line.edgeCollider = holder.GetComponent<eng::phys::EdgeCollider>();
    line.points.push_back(world);
    drawLines.push_back(std::move(line));
}

void DrawPlatformsObject::OnDrag(int pointerId, eng::Vec2 world) {
    eng::Log::Info("Points");
    DrawLine* line = Find(pointerId);
    if (!line) return;
    line->points.push_back({world.x, std::clamp(world.y, _bottomY, _topY)});
    Rebuild(*line);
}

void DrawPlatformsObject::OnPointerUp(int pointerId, eng::Vec2 world) {
    DrawLine* line = Find(pointerId);
    if (!line) return;
    line->points.push_back({world.x, std::clamp(world.y, _bottomY, _topY)});
    Rebuild(*line);
    // Comes last, because it invalidates the line pointer used above.
    std::erase_if(drawLines, [pointerId](const DrawLine& l) { return l.key == pointerId; });
}

void DrawPlatformsObject::Rebuild(DrawLine& line) {
    line.pointsSimple = eng::Rdp::Simplify(line.points, SimplifyTolerance);
    if (line.pointsSimple.size() < 2) return;
    eng::Scene& scene = GetScene();
    eng::Entity* parent = boundsAndJointsParent.Get();
    for (std::size_t s = 0; s + 1 < line.pointsSimple.size(); ++s) {
        // Pieces are created on demand and reused by later rebuilds: one bound and two joints per
        // segment, so segment s owns joints 2s and 2s + 1.
        while (line.bounds.size() < s + 1) {
            if (!boundTemplate || !jointTemplate) return;
            line.bounds.emplace_back(&scene.Instantiate(*boundTemplate, parent));
            line.joints.emplace_back(&scene.Instantiate(*jointTemplate, parent));
            line.joints.emplace_back(&scene.Instantiate(*jointTemplate, parent));
        }
        const eng::Vec2 a = line.pointsSimple[s], b = line.pointsSimple[s + 1];
        const float theta = eng::AngleDeg(b - a);
        if (auto* bound = line.bounds[s].Get()) {
            // The bound starts at a and is stretched along its local y. From (0,0) to (3,0) the
            // angle is 0, so it is turned by 90 and scaled to 3 in y. The joints at both ends face
            // opposite ways.
            bound->GetTransform().SetPose({a, 0}, eng::Quat::FromZ(theta + 90));
            bound->GetTransform().SetLocalScale({1, eng::Distance(a, b), 1});
        }
        if (auto* j = line.joints[2 * s].Get()) j->GetTransform().SetPose({a, 0}, eng::Quat::FromZ(theta + 90));
        if (auto* j = line.joints[2 * s + 1].Get()) j->GetTransform().SetPose({b, 0}, eng::Quat::FromZ(theta - 90));
    }
    if (line.edgeCollider) line.edgeCollider->SetPoints(line.pointsSimple);
}

}  // namespace game
