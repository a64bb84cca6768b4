/*
 * Forwards a rigid body's settings, motion and queries to its Box2D body and to the physics world
 * it is registered in. Setters store the value first and then push it to whichever of the two
 * exists, so edits made before registration stay in the fields. Enabling registers with the
 * current world, and disabling or a destroy request unregisters. With no Box2D body, velocity and
 * pose reads fall back to the stored velocities and the entity's transform.
 */
#include "engine/physics/Body.h"

#include "engine/core/Entity.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"

namespace eng::phys {

void Body::OnEnable() {
    if (Physics2D* p = Physics2D::Current()) p->GetWorld().AddBody(*this);
}
void Body::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}
void Body::OnDestroyRequested() {
    if (_world) _world->RemoveBody(*this);
}

// An equal type returns early, so the world handles only real changes, and it finds the new type
// already in the field.
void Body::SetBodyType(BodyType type) {
    if (type == bodyType) return;
    bodyType = type;
    if (_world) _world->OnBodyTypeChanged(*this);
}

void Body::SetMass(float value) {
    mass = value;
    if (_world) _world->ApplyMass(*this);
}

// The field keeps the raw value while Box2D gets it clamped at zero: after SetLinearDrag(-1),
// LinearDrag() returns -1 and the damping is 0.
void Body::SetLinearDrag(float value) {
    linearDrag = value;
    if (_b2) _b2->SetLinearDamping(std::max(0.f, value));
}

void Body::SetAngularDrag(float value) {
    angularDrag = value;
    if (_b2) _b2->SetAngularDamping(std::max(0.f, value));
}

void Body::SetGravityScale(float value) {
    gravityScale = value;
    if (_b2) {
        _b2->SetGravityScale(value);
        // Setting the scale does not wake a Box2D body, so a sleeping one would stay at rest under
        // its new gravity.
        _b2->SetAwake(true);
    }
}

void Body::SetFixedRotation(bool value) {
    fixedRotation = value;
    if (_b2) _b2->SetFixedRotation(value);
    // Box2D recomputes the mass from the fixtures when this flag changes, so the configured mass
    // has to be applied again.
    if (_world) _world->MarkMassDirty(*this);
}

void Body::SetFriction(float value) {
    friction = value;
    if (_world) _world->OnBodyMaterialChanged(*this);
}

void Body::SetBounciness(float value) {
    bounciness = value;
    if (_world) _world->OnBodyMaterialChanged(*this);
}

void Body::SetBullet(bool value) {
    bullet = value;
    if (_b2) _b2->SetBullet(value);
}

void Body::SetUseFullKinematicContacts(bool value) {
    if (value == useFullKinematicContacts) return;
    useFullKinematicContacts = value;
    if (_world) _world->OnBodyFullKinematicChanged(*this);
}

Vec2 Body::Velocity() const {
    return _b2 ? FromB2(_b2->GetLinearVelocity()) : _velocity;
}

// `_velocity` is written only without a Box2D body; while one exists, Box2D holds the current
// value.
void Body::SetVelocity(Vec2 v) {
    if (_b2)
        _b2->SetLinearVelocity(ToB2(v));
    else
        _velocity = v;
}

float Body::AngularVelocity() const {
    return _b2 ? _b2->GetAngularVelocity() * Rad2Deg : _angularVelocity;
}

// Box2D works in radians: 180 degrees per second is passed on as about 3.14.
void Body::SetAngularVelocity(float degPerSecond) {
    if (_b2)
        _b2->SetAngularVelocity(degPerSecond * Deg2Rad);
    else
        _angularVelocity = degPerSecond;
}

// Without a Box2D body the spin is ignored and every point gets the stored linear velocity.
Vec2 Body::PointVelocity(Vec2 worldPoint) const {
    return _b2 ? FromB2(_b2->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : _velocity;
}

Vec2 Body::Position() const {
    return _b2 ? FromB2(_b2->GetPosition()) : GetTransform().Position().XY();
}

float Body::Rotation() const {
    return _b2 ? _b2->GetAngle() * Rad2Deg : GetTransform().Rotation().EulerAngles().z;
}

void Body::SetPosition(Vec2 p) {
    if (_world) {
        _world->Teleport(*this, p, std::nullopt);
    } else {
        // Keeps the depth, which the 2D position does not carry.
        Vec3 wp = GetTransform().Position();
        GetTransform().SetPosition({p.x, p.y, wp.z});
    }
}

void Body::SetRotation(float deg) {
    if (_world) {
        _world->Teleport(*this, std::nullopt, deg);
    } else {
        // Turns by the difference about z instead of replacing the rotation: from 30 to 90 degrees
        // it multiplies in a turn of 60.
        Quat r = GetTransform().Rotation();
        GetTransform().SetRotation(r * Quat::FromZ(deg - r.EulerAngles().z));
    }
}

// A second call before the step overwrites the first target. The rotation target is stored
// separately, so both can be pending at once.
void Body::MovePosition(Vec2 target) {
    _movePosition = target;
    if (_world) _world->QueueMove(*this);
}

void Body::MoveRotation(float deg) {
    _moveRotation = deg;
    if (_world) _world->QueueMove(*this);
}

Vec2 Body::WorldCenterOfMass() const {
    return _b2 ? FromB2(_b2->GetWorldCenter()) : Position();
}

// Without a Box2D body the force is dropped, not kept for later. Passing true wakes a sleeping
// body, which would otherwise ignore the push.
void Body::AddForce(Vec2 force, ForceMode mode) {
    if (!_b2) return;
    if (mode == ForceMode::Force)
        _b2->ApplyForceToCenter(ToB2(force), true);
    else
        _b2->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Body::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!_b2) return;
    if (mode == ForceMode::Force)
        _b2->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else
        _b2->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Body::AddTorque(float torque, ForceMode mode) {
    if (!_b2) return;
    if (mode == ForceMode::Force)
        _b2->ApplyTorque(torque, true);
    else
        _b2->ApplyAngularImpulse(torque, true);
}

bool Body::IsAwake() const {
    return _b2 && _b2->IsAwake();
}
void Body::WakeUp() {
    if (_b2) _b2->SetAwake(true);
}
void Body::Sleep() {
    if (_b2) _b2->SetAwake(false);
}

int Body::GetContacts(std::span<ContactPoint> out) const {
    return _world ? _world->GetContacts(*this, out) : 0;
}

}  // namespace eng::phys
