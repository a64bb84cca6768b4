/*
 * Moves a marker along its own up direction each frame and destroys its entity on the hide event
 * or on entering a solid collider.
 */
#include "game/border/TrajectoryObject.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace game {

void TrajectoryObject::SetHideListener(eng::Event<>& onHideTrajectory) {
    _hideSubscription = onHideTrajectory.Subscribe([this] { GetScene().Destroy(GetEntity()); });
}

void TrajectoryObject::Update(float dt) {
    auto& t = GetTransform();
    t.SetPosition(t.Position() + t.Up() * (speed * dt));
}

void TrajectoryObject::OnTriggerEnter(eng::phys::Collider& other) {
    // Trigger colliders are flown through.
    if (!other.IsTrigger()) GetScene().Destroy(GetEntity());
}

}  // namespace game
