#pragma once
#include <array>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {
class Entity;
}

namespace eng::phys {

class World;

// What a contact callback receives. The receiver is GetCollider(); the other side is GetOtherCollider().
// Contact points of an enter are the ones at the moment the contact began; for stay they are read on demand
// from the current contact; an exit has none.
class Collision {
public:
    static constexpr int MaxPoints = 8;

    Collider& GetCollider() const { return *_self; }
    Collider& GetOtherCollider() const { return *_other; }
    Body* GetBody() const;
    Body* GetOtherBody() const;
    Entity& GetOtherEntity() const;
    // Velocity of the other side relative to the receiver (for an enter: before the solver ran).
    Vec2 RelativeVelocity() const;
    int ContactCount() const { return static_cast<int>(Contacts().size()); }
    const ContactPoint& GetContact(int i) const { return Contacts()[static_cast<std::size_t>(i)]; }
    std::span<const ContactPoint> Contacts() const;

private:
    friend class World;
    Collider* _self = nullptr;
    Collider* _other = nullptr;
    const World* _world = nullptr;
    mutable bool _resolved = false;
    mutable bool _velocityResolved = false;
    mutable int _count = 0;
    mutable Vec2 _relativeVelocity;
    mutable std::array<ContactPoint, MaxPoints> _points{};
};

}  // namespace eng::phys
