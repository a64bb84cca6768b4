#include "game/lasso/LassoElement.h"

#include "engine/core/Entity.h"

namespace game {

// An element template without the reference uses its own hinge.
void LassoElement::OnCreate() {
    if (!joint) joint = GetComponent<eng::phys::HingeJoint>();
}
}  // namespace game
