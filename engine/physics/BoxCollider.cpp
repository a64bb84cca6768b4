#include "engine/physics/BoxCollider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/ShapeBuilder.h"

LASSODROP_REGISTER_TYPE(eng::phys::BoxCollider, "BoxCollider");

namespace eng::phys {

void BoxCollider::SetSize(Vec2 value) {
    size = value;
    MarkShapeDirty();
}

void BoxCollider::BuildShape(ShapeBuilder& out) const {
    out.AddBox(Offset(), size);
}

}  // namespace eng::phys
