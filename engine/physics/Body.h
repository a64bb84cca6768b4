#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace eng::phys {

class Collider;

// A rigid body. It follows its entity's transform (edits reach it before the next step) and writes back
// x, y and the rotation about z after each step; depth and the other rotation axes are left alone.
// Colliders on this entity or below it (without a body of their own) belong to it.
class Body : public PhysicsComponent {
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("bodyType", &Body::bodyType);
        b.Field("mass", &Body::mass);
        b.Field("linearDrag", &Body::linearDrag);
        b.Field("angularDrag", &Body::angularDrag);
        b.Field("gravityScale", &Body::gravityScale);
        b.Field("fixedRotation", &Body::fixedRotation);
        b.Field("friction", &Body::friction);
        b.Field("bounciness", &Body::bounciness);
        b.Field("bullet", &Body::bullet);
        b.Field("useFullKinematicContacts", &Body::useFullKinematicContacts);
    }

    BodyType GetBodyType() const { return bodyType; }
    void SetBodyType(BodyType type);
    bool IsDynamic() const { return bodyType == BodyType::Dynamic; }
    bool IsKinematic() const { return bodyType == BodyType::Kinematic; }
    bool IsStatic() const { return bodyType == BodyType::Static; }

    float Mass() const { return mass; }
    void SetMass(float value);
    float LinearDrag() const { return linearDrag; }
    void SetLinearDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    bool FixedRotation() const { return fixedRotation; }
    void SetFixedRotation(bool value);
    // Material of the colliders that belong to this body.
    float Friction() const { return friction; }
    void SetFriction(float value);
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);
    bool Bullet() const { return bullet; }
    void SetBullet(bool value);
    // A kinematic body that also touches static and kinematic colliders.
    bool UseFullKinematicContacts() const { return useFullKinematicContacts; }
    void SetUseFullKinematicContacts(bool value);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degPerSecond);
    Vec2 PointVelocity(Vec2 worldPoint) const;

    Vec2 Position() const;
    // Degrees about z.
    float Rotation() const;
    // Teleports body and transform at once.
    void SetPosition(Vec2 p);
    void SetRotation(float deg);
    // Reached during the next simulation step (through velocity), then the old velocity is restored.
    void MovePosition(Vec2 target);
    void MoveRotation(float deg);
    Vec2 WorldCenterOfMass() const;

    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // True while it is part of a running world.
    bool IsSimulated() const { return _b2 != nullptr; }

    // Current solid contact points of every collider of this body; truncates at the buffer's size.
    int GetContacts(std::span<ContactPoint> out) const;
    const std::vector<Collider*>& AttachedColliders() const { return _colliders; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyRequested() override;

private:
    friend class World;
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1.f;
    float linearDrag = 0.f;
    float angularDrag = 0.05f;
    float gravityScale = 1.f;
    bool fixedRotation = false;
    float friction = 0.4f;
    float bounciness = 0.f;
    bool bullet = false;
    bool useFullKinematicContacts = false;

    b2Body* _b2 = nullptr;
    int _index = -1;
    std::vector<Collider*> _colliders;
    std::optional<Vec2> _movePosition;
    std::optional<float> _moveRotation;
    bool _inMoveList = false;
    Vec2 _velocity;              // kept while not simulated
    float _angularVelocity = 0;  // degrees per second
};

}  // namespace eng::phys
