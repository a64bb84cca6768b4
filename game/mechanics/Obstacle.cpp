/*
 * Watches the contacts of an obstacle and ends the lasso through its controller. Nothing counts
 * until SetCriticalContact marks the obstacle and supplies the controller. From then on, contact
 * events keep a set of touching rope elements, the physics step times the pressure, and a ball hit
 * fails the lasso at once.
 */
#include "game/mechanics/Obstacle.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "game/balls/BigBall.h"
#include "game/lasso/ILassoGameController.h"
#include "game/mechanics/ObstacleCriticalCollider.h"

namespace game {

void Obstacle::OnCreate() {
    auto& t = GetTransform();
    const eng::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, zPos});
    _lassoElementLayer = eng::phys::Layers::NameToLayer("LassoElement");
}

namespace {
void SetLayerExceptCritical(eng::Entity& e, int layer) {
    // Returning here also skips everything below the critical collider, so its whole subtree keeps
    // its layer.
    if (e.GetComponent<ObstacleCriticalCollider>()) return;
    e.SetLayer(layer);
    for (eng::Entity* child : e.GetTransform().Children()) SetLayerExceptCritical(*child, layer);
}
}  // namespace

void Obstacle::SetLayerRecursively(int layer) { SetLayerExceptCritical(GetEntity(), layer); }

void Obstacle::SetCriticalContact(ILassoGameController* controller) {
    _isCritical = true;
    _controller = controller;
}

void Obstacle::OnContactEnter(const eng::phys::Collision& collision) {
    if (!_isCritical) return;
    eng::Entity& other = collision.GetOtherEntity();
    if (other.Layer() == _lassoElementLayer) {
        // Keyed by instance id, so an element that reports contact twice counts once.
        objectsInContact.insert(other.InstanceId());
        return;
    }
    auto* ball = other.GetComponentInParent<BigBall>();
    // _isFail lets only the first ball hit fail the lasso.
    if (!_isFail && ball && _controller) {
        ball->ShowFailureState(0);
        _controller->FailLassoWithoutBreak(FailReason::BigBallHitObstacle);
        _controller->StopSqueezeLasso(true);
        _isFail = true;
    }
}

void Obstacle::OnContactExit(const eng::phys::Collision& collision) {
    if (!_isCritical) return;
    eng::Entity& other = collision.GetOtherEntity();
    objectsInContact.erase(other.InstanceId());
}

void Obstacle::PhysicsStep(float fixedDt) {
    if (!_isCritical || _triggered || !_controller) return;
    if (static_cast<int>(objectsInContact.size()) < _minContactsToBreak) {
        // The pressure must be unbroken: one step with fewer than four contacts restarts the
        // clock.
        _criticalTimeElapsed = 0;
        return;
    }
    _criticalTimeElapsed += fixedDt;
    // With steps of 0.02 s, twelve give 0.24 and are not enough; the thirteenth reaches 0.26 and
    // triggers.
    if (_criticalTimeElapsed < _minTimeToBreak) return;
    // Set before the controller calls, so the outcome is reported once.
    _triggered = true;
    if (type == ObstacleType::Spike)
        _controller->BreakLasso(GetTransform().Position());
    else
        _controller->FailLassoWithoutBreak(FailReason::RopePressedObstacle);
    _controller->StopSqueezeLasso(true);
}

}  // namespace game
