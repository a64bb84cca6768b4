/*
 * Edits the stored outlines and marks the shape dirty after a change; BuildShape later turns them
 * into pieces.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace eng::phys {

void PolygonCollider::SetPathCount(int count) {
    paths.resize(static_cast<std::size_t>(std::max(0, count)));
    MarkShapeDirty();
}

// The span views the stored vector, so changing the paths can invalidate it.
std::span<const Vec2> PolygonCollider::GetPath(int index) const {
    if (index < 0 || index >= PathCount()) return {};
    return paths[static_cast<std::size_t>(index)];
}

void PolygonCollider::SetPath(int index, std::span<const Vec2> points) {
    if (index < 0) return;
    // Setting index 2 on an empty collider makes three paths; 0 and 1 stay empty, and AddPolygon
    // skips them.
    if (index >= PathCount()) paths.resize(static_cast<std::size_t>(index) + 1);
    paths[static_cast<std::size_t>(index)].assign(points.begin(), points.end());
    MarkShapeDirty();
}

void PolygonCollider::SetPoints(std::span<const Vec2> points) {
    paths.resize(1);
    paths[0].assign(points.begin(), points.end());
    MarkShapeDirty();
}

void PolygonCollider::Clear() {
    paths.clear();
    MarkShapeDirty();
}

void PolygonCollider::BuildShape(ShapeBuilder& out) const {
    for (const auto& path : paths) out.AddPolygon(path, Offset());
}

}  // namespace eng::phys
