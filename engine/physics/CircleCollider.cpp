/*
 * Hands the offset and radius to the shape builder as one circle; a new radius marks the shape
 * dirty.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace eng::phys {

void CircleCollider::SetRadius(float value) {
    radius = value;
    MarkShapeDirty();
}

void CircleCollider::BuildShape(ShapeBuilder& out) const {
    out.AddCircle(Offset(), radius);
}

}  // namespace eng::phys
