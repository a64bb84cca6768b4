/*
 * Moves a driven body along a path by adding up travelled distance each physics step. OnCreate
 * finds the driven child and links its trigger events, then Start subscribes to the activation
 * events and puts the body on the first path point. Activation starts the run unless a static
 * border body touches the driven one; otherwise the run waits until that collider leaves. A static
 * border met on the way starts a routine that halts, shakes and reverses the motion.
 */
#include "game/mechanics/ObstacleMover.h"

#include "engine/core/Entity.h"
#include "engine/geometry/Rng.h"
#include "game/balls/CollisionDetector.h"
#include "game/mechanics/AuthoredPath.h"
#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"

namespace game {

void ObstacleMover::OnCreate() {
    if (auto* source = GetComponent<AuthoredPath>()) _path = source->GetWorldPath();
    _drivenObject.Reset(GetEntity().FindChild(DrivenObjectName));
    _delayPhysicsActivatorCallbacks.Reset(GetComponent<DelayPhysicsActivatorCallbacks>());
    if (!_drivenObject) return;
    _drivenRigidbody.Reset(_drivenObject->GetComponent<eng::phys::Body>());
    _drivenCollisionDetector.Reset(_drivenObject->GetComponent<CollisionDetector>());
    if (_drivenCollisionDetector) {
        Track(_drivenCollisionDetector->OnTriggerEntered.Subscribe(
            [this](eng::phys::Collider& other) { OnDrivenTriggerEnter(other); }));
        Track(_drivenCollisionDetector->OnTriggerExited.Subscribe(
            [this](eng::phys::Collider& other) { OnDrivenTriggerExit(other); }));
    }
    if (movableObstacle) {
        movableObstacle->GetTransform().SetParent(&_drivenObject->GetTransform(), true);
        // Centres the obstacle on the driven object but keeps its depth.
        movableObstacle->GetTransform().SetLocalPosition({0, 0, movableObstacle->GetTransform().LocalPosition().z});
    }
}

void ObstacleMover::Start() {
    RegisterPhysicsHandlers();
    PutAtStart();
}

void ObstacleMover::RegisterPhysicsHandlers() {
    if (!_delayPhysicsActivatorCallbacks) return;
    _activateSubscription = _delayPhysicsActivatorCallbacks->ActivatePhysicsEvent.Subscribe([this] {
        // Each handler drops its own subscription, so it acts on the first event only.
        _activateSubscription = {};
        OnActivate();
    });
    _deactivateSubscription = _delayPhysicsActivatorCallbacks->DeactivatePhysicsEvent.Subscribe([this] {
        _deactivateSubscription = {};
        StopMove();
    });
}

void ObstacleMover::PutAtStart() {
    if (!_drivenRigidbody || _path.Count() == 0) return;
    _drivenRigidbody->SetPosition(_path.Point(0).XY());
}

void ObstacleMover::OnActivate() {
    eng::phys::Collider* line = _collision.Get();
    // Only a border whose body is static holds the obstacle; one that is still dynamic does not
    // delay the start.
    const bool heldByLine = line && line->AttachedBody() && line->AttachedBody()->IsStatic();
    if (!heldByLine) StartMove();
}

void ObstacleMover::MoveDrivenTo(float distance) {
    if (_drivenRigidbody) _drivenRigidbody->MovePosition(_path.PointAtDistance(distance, endOfPathInstruction).XY());
}

void ObstacleMover::PhysicsStep(float fixedDt) {
    if (!_isStartMove) return;
    // During a turn-back the direction is 0, so the distance stands still although the run stays
    // on.
    _distTravel += speed * static_cast<float>(_direction) * fixedDt;
    MoveDrivenTo(_distTravel);
}

void ObstacleMover::OnDrivenTriggerEnter(eng::phys::Collider& other) {
    if (other.GetEntity().Layer() != BorderLayer || !other.AttachedBody()) return;
    // Recorded even before the run starts, because OnActivate reads it to decide whether the body
    // is held.
    _collision.Reset(&other);
    if (other.AttachedBody()->IsStatic() && _isStartMove) StartRoutine(TurnBack());
}

void ObstacleMover::OnDrivenTriggerExit(eng::phys::Collider& other) {
    if (other.GetEntity().Layer() != BorderLayer) return;
    // Only the recorded collider's exit releases a waiting body; other borders leaving are
    // ignored.
    if (!_isStartMove && _collision.Get() == &other) StartMove();
}

eng::Routine ObstacleMover::TurnBack() {
    _oldDirection = _direction;
    _direction = 0;
    // The small addend keeps a quotient just under a whole number from being cut down. With 0.5
    // and 0.02 this gives 25 steps, and as the loop includes both ends, 26 shakes.
    const int steps = static_cast<int>(delayBeforeChangeMoveDirection / ShakeStep + 1e-4f);
    for (int i = 0; i <= steps; ++i) {
        if (_drivenObject && _drivenObject->GetTransform().ChildCount() > 0) {
            eng::Rng& rng = eng::Rng::Global();
            eng::Transform& child = *_drivenObject->GetTransform().GetChild(0);
            // Only x and y are shaken; z is read back so the depth stays.
            const float z = child.LocalPosition().z;
            child.SetLocalPosition({rng.Range(-0.1f, 0.1f), rng.Range(-0.1f, 0.1f), z});
        }
        ++_shakeCount;
        // Waiting for the fixed step ties the length of the pause to physics time, not to the
        // frame rate.
        co_await eng::wait::NextFixedStep();
    }
    // The saved direction is needed because the current one is 0: a run at 1 resumes at -1.
    _direction = -_oldDirection;
}

}  // namespace game
