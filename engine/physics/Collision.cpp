/*
 * Answers a contact callback's questions about one collider pair. Relative velocity and contact
 * points are fetched from the world on first use, unless already marked as resolved, and then
 * cached, so repeated calls return the same values.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/World.h"

namespace eng::phys {

Body* Collision::GetBody() const {
    return _self->AttachedBody();
}
Body* Collision::GetOtherBody() const {
    return _other->AttachedBody();
}
Entity& Collision::GetOtherEntity() const {
    return _other->GetEntity();
}

Vec2 Collision::RelativeVelocity() const {
    if (!_velocityResolved) {
        _relativeVelocity = _world ? _world->RelativeVelocity(*_self, *_other) : Vec2{};
        _velocityResolved = true;
    }
    return _relativeVelocity;
}

std::span<const ContactPoint> Collision::Contacts() const {
    if (!_resolved) {
        _count = _world ? _world->FillPairContacts(*_self, *_other, _points) : 0;
        _resolved = true;
    }
    // The span points into this object's own array, so it must not outlive the Collision.
    return {_points.data(), static_cast<std::size_t>(_count)};
}

}  // namespace eng::phys
