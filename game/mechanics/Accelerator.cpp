/*
 * Pushes the small balls that touch the belt. The contact callbacks keep _touching up to date, and
 * PhysicsStep applies the force to the bodies in it. Start fixes the direction, so a later change
 * of isClockwise has no effect, while force is read on each step.
 */
#include "game/mechanics/Accelerator.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/SmallBall.h"

namespace game {

void Accelerator::Start() { _direction = isClockwise ? eng::Vec2{-1, 0} : eng::Vec2{1, 0}; }

void Accelerator::OnContactEnter(const eng::phys::Collision& collision) {
    eng::Entity& other = collision.GetOtherEntity();
    if (!BallLayersUtil::HasBallLayer(other) || !other.GetComponent<SmallBall>()) return;
    if (eng::phys::Body* body = collision.GetOtherBody()) _touching.Add(*body);
}

void Accelerator::OnContactExit(const eng::phys::Collision& collision) {
    if (eng::phys::Body* body = collision.GetOtherBody()) _touching.Remove(*body);
}

// Contacts are reported after each simulation step; the push is added once per tick before both steps.
void Accelerator::PhysicsStep(float) {
    // Turned into world space on each step, so a rotating belt pushes along its current axis.
    const eng::Vec2 push = GetTransform().TransformDirection({_direction, 0}).XY() * force;
    _touching.ForEach([push](eng::phys::Body& body) {
        // Asked for again on each step, because the effect is temporary.
        if (auto* ball = body.GetEntity().GetComponent<SmallBall>()) ball->TemporaryDisableCollisionWithBalls();
        body.AddForce(push);
    });
}

}  // namespace game
