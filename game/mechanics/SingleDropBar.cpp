/*
 * Listens to the button trigger on its own object and, once it fires, destroys the entity that
 * carries the joint.
 */
#include "game/mechanics/SingleDropBar.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/FixedJoint.h"
#include "game/mechanics/PhysicButtonDownTrigger.h"

namespace game {

void SingleDropBar::OnCreate() {
    _physicButtonDownTrigger = GetComponent<PhysicButtonDownTrigger>();
    if (_physicButtonDownTrigger)
        _subscription = _physicButtonDownTrigger->OnButtonDownEvent.Subscribe([this] { Drop(); });
}

void SingleDropBar::Drop() {
    _subscription.Reset();
    // The whole entity goes, not just the joint, along with anything else on it.
    if (joint) GetScene().Destroy(joint->GetEntity());
}

}  // namespace game
