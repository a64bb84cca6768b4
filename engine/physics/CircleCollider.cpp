#include "engine/physics/CircleCollider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/ShapeBuilder.h"

LASSODROP_REGISTER_TYPE(eng::phys::CircleCollider, "CircleCollider");

namespace eng::phys {

void CircleCollider::SetRadius(float value) {
    radius = value;
    MarkShapeDirty();
}

void CircleCollider::BuildShape(ShapeBuilder& out) const {
    out.AddCircle(Offset(), radius);
}

}  // namespace eng::phys
