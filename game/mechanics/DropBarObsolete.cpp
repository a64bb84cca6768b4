/*
 * Destroys the joint's whole entity when the button is pressed, which releases whatever the joint
 * held.
 */
#include "game/mechanics/DropBarObsolete.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/FixedJoint.h"
#include "game/mechanics/PressButtonObsolete.h"

namespace game {

void DropBarObsolete::OnEnable() {
    if (!button) return;
    _subscription = button->OnButtonPressed.Subscribe([this] {
        // The reference is tested at each press because an earlier one may already have destroyed
        // the joint.
        if (joint) GetScene().Destroy(joint->GetEntity());
    });
}

}  // namespace game
