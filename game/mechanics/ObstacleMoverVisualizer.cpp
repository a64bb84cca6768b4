/*
 * Copies the object's authored path into its line renderer once at start, so a later change to the
 * path does not reach the line.
 */
#include "game/mechanics/ObstacleMoverVisualizer.h"

#include "engine/core/Entity.h"
#include "engine/render/LineRenderer.h"
#include "game/mechanics/AuthoredPath.h"

namespace game {

void ObstacleMoverVisualizer::Start() {
    auto* path = GetComponent<AuthoredPath>();
    auto* line = GetComponent<eng::gfx::LineRenderer>();
    if (!path || !line) return;
    const eng::VertexPath world = path->GetWorldPath();
    line->useWorldSpace = true;
    line->positions.clear();
    // Every point gets z = 2 in place of its own, which keeps the line in one plane.
    for (const eng::Vec3& p : world.Points()) line->positions.push_back({p.x, p.y, 2});
    line->loop = path->closed;
}

}  // namespace game
