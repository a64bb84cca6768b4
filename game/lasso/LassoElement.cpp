#include "game/lasso/LassoElement.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {
LASSODROP_REGISTER_TYPE(LassoElement, "LassoElement");

// An element template without the reference uses its own hinge.
void LassoElement::OnCreate() {
    if (!joint) joint = GetComponent<eng::phys::HingeJoint>();
}
}  // namespace game
