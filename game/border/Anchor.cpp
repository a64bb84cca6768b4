#include "game/border/Anchor.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::Anchor, "Anchor");

void Anchor::OnCreate() {
    eng::Vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x, p.y, AnchorZ});
}

void Anchor::SetColliderRadius(float radius) {
    if (auto* c = circleCollider.Get()) c->SetRadius(radius);
}

void Anchor::SetUsedInDraw() { _state = State::UsedInDraw; }

void Anchor::SetFree() {
    _state = State::Free;
    SetColliderRadius(FreeColliderRadius);
}

void Anchor::SetUsedWithoutJoint() {
    _state = State::Used;
    SetColliderRadius(UsedColliderRadius);
}

void Anchor::ReduceCollider() { SetColliderRadius(UsedColliderRadius); }

void Anchor::SetupJoint(eng::phys::Body& body) {
    _state = State::Used;
    if (auto* j = joint.Get()) {
        j->SetConnectedBody(&body);
        j->SetEnabled(true);
    }
    SetColliderRadius(UsedColliderRadius);
}

}  // namespace game
