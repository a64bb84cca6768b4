/*
 * Passes the stored offset and size to the shape builder as one box; resizing marks the shape
 * dirty.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeBuilder.h"

namespace eng::phys {

void BoxCollider::SetSize(Vec2 value) {
    size = value;
    MarkShapeDirty();
}

void BoxCollider::BuildShape(ShapeBuilder& out) const {
    out.AddBox(Offset(), size);
}

}  // namespace eng::phys
