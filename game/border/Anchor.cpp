/*
 * Moves a pin between its states, keeping the stored state, the collider radius and the materials
 * in step. References that are not set are skipped, but the state still changes.
 */
#include "game/border/Anchor.h"

#include "engine/core/Entity.h"

namespace game {

void Anchor::OnCreate() {
    auto& t = GetTransform();
    const eng::Vec3 p = t.LocalPosition();
    // Only the depth is forced; x and y stay as placed.
    t.SetLocalPosition({p.x, p.y, AnchorZ});
}

void Anchor::SetMaterials(const std::shared_ptr<eng::gfx::Material>& first,
                          const std::shared_ptr<eng::gfx::Material>& second) {
    if (!meshRenderer) return;
    meshRenderer->SetSharedMaterial(first, 0);
    meshRenderer->SetSharedMaterial(second, 1);
}

void Anchor::SetUsedInDraw() {
    _state = State::UsedInDraw;
    SetMaterials(freeMaterial, freeMaterial);
}

void Anchor::SetFree() {
    _state = State::Free;
    SetMaterials(freeMaterial, usedMaterial);
    // Undoes ReduceCollider, so a freed pin has its wide catch area again.
    if (circleCollider) circleCollider->SetRadius(FreeColliderRadius);
}

void Anchor::ReduceCollider() {
    if (circleCollider) circleCollider->SetRadius(UsedColliderRadius);
}

void Anchor::SetUsedWithoutJoint() {
    _state = State::Used;
    ReduceCollider();
}

void Anchor::SetupJoint(eng::phys::Body& body) {
    _state = State::Used;
    if (joint) {
        // The body is connected first, so the joint is switched on with its target already set.
        joint->SetConnectedBody(&body);
        joint->SetEnabled(true);
    }
    ReduceCollider();
}

}  // namespace game
