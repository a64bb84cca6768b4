/*
 * Builds a world-space path by running each authored point through the object's transform; no
 * points give an empty point list.
 */
#include "game/mechanics/AuthoredPath.h"

#include "engine/core/Transform.h"

namespace game {

eng::VertexPath AuthoredPath::GetWorldPath() const {
    const eng::Transform& t = GetTransform();
    std::vector<eng::Vec3> world;
    world.reserve(points.size());
    for (const eng::Vec3& p : points) world.push_back(t.TransformPoint(p));
    return eng::VertexPath(std::move(world), closed);
}

}  // namespace game
