/*
 * Declares the path mover and the parts its subclasses build on. Travel is held as a distance and
 * a direction, which the physics step turns into a point on the path. Subclasses can replace the
 * event wiring and the step itself, and reach the private path, body and run flag through the
 * protected helpers.
 */
#pragma once
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/geometry/EndOfPath.h"
#include "engine/geometry/VertexPath.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/routines/Routine.h"

namespace game {

class AuthoredPath;
class CollisionDetector;
class DelayPhysicsActivatorCallbacks;

// Carries an obstacle along the path on its object once its chunk's balls fall. A drawn line across the
// carried body holds it at the start; meeting a drawn line on the way, it stops, shakes and travels back.
class ObstacleMover : public eng::Component {
public:
    // The carried child is looked up by this exact name; without it the mover has no body to move.
    static constexpr const char* DrivenObjectName = "DrivenObject";
    static constexpr int BorderLayer = 12;
    // Seconds per shake, used to turn the delay into a number of fixed steps.
    static constexpr float ShakeStep = 0.02f;

    eng::Ref<eng::Entity> movableObstacle;
    // Decides where the body goes once the travelled distance lies outside the path, since the
    // distance itself is not clamped.
    eng::EndOfPath endOfPathInstruction = eng::EndOfPath::Reverse;
    float speed = 3;
    float delayBeforeChangeMoveDirection = 0.5f;

    template <class B>
    static void Describe(B& b) {
        b.Field("movableObstacle", &ObstacleMover::movableObstacle)
            .Field("endOfPathInstruction", &ObstacleMover::endOfPathInstruction)
            .Field("speed", &ObstacleMover::speed)
            .Field("delayBeforeChangeMoveDirection", &ObstacleMover::delayBeforeChangeMoveDirection);
    }

    bool IsMoving() const { return _isStartMove; }
    int GetDirection() const { return _direction; }
    float GetDistanceTravelled() const { return _distTravel; }
    eng::phys::Body* GetDrivenBody() const { return _drivenRigidbody.Get(); }
    // Shakes made by turn-back routines so far.
    int GetShakeCount() const { return _shakeCount; }

    void OnCreate() override;
    void Start() override;
    void PhysicsStep(float fixedDt) override;

protected:
    // Called from Start, after OnCreate has looked up the activator; an override that skips the
    // base version also gives up its automatic start and stop.
    virtual void RegisterPhysicsHandlers();
    void PutAtStart();
    void MoveDrivenTo(float distance);
    void StartMove() { _isStartMove = true; }
    void StopMove() { _isStartMove = false; }
    const eng::VertexPath& Path() const { return _path; }
    DelayPhysicsActivatorCallbacks* Activator() const { return _delayPhysicsActivatorCallbacks.Get(); }

    // Signed distance along the path; it can pass the length or drop below zero.
    float _distTravel = 0;
    // 1 forwards, -1 backwards, 0 while a turn-back shakes.
    int _direction = 1;

private:
    void OnActivate();
    void OnDrivenTriggerEnter(eng::phys::Collider& other);
    void OnDrivenTriggerExit(eng::phys::Collider& other);
    eng::Routine TurnBack();

    eng::VertexPath _path;
    eng::Ref<eng::phys::Body> _drivenRigidbody;
    eng::Ref<DelayPhysicsActivatorCallbacks> _delayPhysicsActivatorCallbacks;
    eng::Ref<CollisionDetector> _drivenCollisionDetector;
    eng::Ref<eng::Entity> _drivenObject;
    // The last border collider that touched the driven body; it is not cleared on exit.
    eng::Ref<eng::phys::Collider> _collision;
    eng::Subscription _activateSubscription;
    eng::Subscription _deactivateSubscription;
    // Whether a run is on, which stays true through a turn-back.
    bool _isStartMove = false;
    // The direction before the pause, from which the reversed one is made.
    int _oldDirection = 1;
    int _shakeCount = 0;
};

}  // namespace game

// Names are listed in the order of the enum's values.
LASSODROP_ENUM_NAMES(eng::EndOfPath, "Loop", "Reverse", "Stop");
