/*
 * Connects a collider to the physics world: it registers on enable, is removed on disable or a
 * destroy request, and reports changes in between. Queries are passed to the world, so an
 * unregistered collider has no body, pieces or contacts and touches nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Entity.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"

namespace eng::phys {

void Collider::OnEnable() {
    if (Physics2D* p = Physics2D::Current()) p->GetWorld().AddCollider(*this);
}
// Passes false where a destroy request passes true; the two removals are otherwise the same call.
void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this, false);
}
void Collider::OnDestroyRequested() {
    if (_world) _world->RemoveCollider(*this, true);
}
void Collider::OnLayerChanged() {
    if (_world) _world->OnLayerChanged(*this);
}
// The nearest body above may be a different one under the new parent, so the attachment has to be
// worked out again.
void Collider::OnParentChanged() {
    if (_world) _world->MarkAttachDirty(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger) return;
    isTrigger = trigger;
    if (_world) _world->OnTriggerChanged(*this);
}

void Collider::SetOffset(Vec2 value) {
    offset = value;
    MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
    if (_world) _world->MarkShapeDirty(*this);
}

Body* Collider::AttachedBody() const {
    return _world ? _world->BodyOf(*this) : nullptr;
}

int Collider::PieceCount() const {
    return _world ? _world->PieceCountOf(*this) : 0;
}

bool Collider::IsTouching(const Collider& other) const {
    return _world && _world->IsTouching(*this, other);
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    return _world && _world->ColliderContainsPoint(*this, worldPoint);
}

int Collider::GetContacts(std::span<ContactPoint> out) const {
    return _world ? _world->GetContacts(*this, out) : 0;
}

}  // namespace eng::phys
