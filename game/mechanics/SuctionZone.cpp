#include "game/mechanics/SuctionZone.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/balls/BallLayersUtil.h"

namespace game {

void SuctionZone::OnTriggerEnter(eng::phys::Collider& other) {
    if (eng::phys::Body* body = other.AttachedBody()) _staying.Add(*body);
}

void SuctionZone::OnTriggerExit(eng::phys::Collider& other) {
    if (eng::phys::Body* body = other.AttachedBody()) _staying.Remove(*body);
}

void SuctionZone::PhysicsStep(float) {
    const eng::Vec2 centre = GetTransform().Position().XY();
    _staying.ForEach([&](eng::phys::Body& body) {
        // The layer is read every step: a ball that gains a bubble inside the zone stops being pulled.
        if (!BallLayersUtil::HasOnlyBallLayer(body.GetEntity())) return;
        body.AddForce((centre - body.Position()).Normalized() * suctionForce);
    });
}

}  // namespace game
