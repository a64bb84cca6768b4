#include "game/mechanics/SingleDropBar.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/FixedJoint.h"
#include "game/mechanics/PhysicButtonDownTrigger.h"

namespace game {

LASSODROP_REGISTER_TYPE(SingleDropBar, "SingleDropBar");

void SingleDropBar::OnCreate() {
    _physicButtonDownTrigger = GetComponent<PhysicButtonDownTrigger>();
    if (_physicButtonDownTrigger)
        _subscription = _physicButtonDownTrigger->OnButtonDownEvent.Subscribe([this] { Drop(); });
}

void SingleDropBar::Drop() {
    _subscription.Reset();
    if (joint) GetScene().Destroy(joint->GetEntity());
}

}  // namespace game
