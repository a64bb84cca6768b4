/*
 * Reads and writes line points with checked indices and averages them in world space for sorting;
 * a bad index is ignored on write and reads as the zero vector.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace eng::gfx {

void LineRenderer::SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < PositionCount()) positions[static_cast<std::size_t>(i)] = p;
}

Vec3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < PositionCount() ? positions[static_cast<std::size_t>(i)] : Vec3{};
}

Vec3 LineRenderer::WorldPosition(int i) const {
    Vec3 p = GetPosition(i);
    return useWorldSpace ? p : GetTransform().TransformPoint(p);
}

Vec3 LineRenderer::SortPoint() const {
    // Without points there is no average, and the division below would be by zero.
    if (positions.empty()) return GetTransform().Position();
    Vec3 sum{};
    for (int i = 0; i < PositionCount(); ++i) sum += WorldPosition(i);
    return sum / static_cast<float>(positions.size());
}

}  // namespace eng::gfx
