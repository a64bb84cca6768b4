/*
 * Keeps its own copy of a polyline and passes it with the offset to the shape builder.
 */
#include "engine/physics/EdgeCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace eng::phys {

void EdgeCollider::SetPoints(std::span<const Vec2> value) {
    points.assign(value.begin(), value.end());
    MarkShapeDirty();
}

void EdgeCollider::SetPoint(int index, Vec2 p) {
    // An index outside the list is ignored, so this cannot append: with two points only 0 and 1
    // are accepted.
    if (index < 0 || index >= static_cast<int>(points.size())) return;
    points[static_cast<std::size_t>(index)] = p;
    MarkShapeDirty();
}

void EdgeCollider::BuildShape(ShapeBuilder& out) const {
    out.AddEdges(points, Offset());
}

}  // namespace eng::phys
