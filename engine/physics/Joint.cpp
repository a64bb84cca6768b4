/*
 * Registers a joint with the physics world and marks it dirty when its settings change, leaving
 * the rebuild to the world. The world anchors are computed from the entities' transforms and not
 * from the Box2D joint, so they can be read before it is built.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"

namespace eng::phys {
namespace {
// Scales, then rotates about z, then translates: (1, 0) with scale 2, a turn of 90 degrees and
// position (5, 5) gives (5, 7).
Vec2 LocalToWorld(const Transform& t, Vec2 local) {
    Vec2 s = t.LossyScale().XY();
    return t.Position().XY() + Rotate({local.x * s.x, local.y * s.y}, t.Rotation().EulerAngles().z);
}
}  // namespace

void Joint::OnEnable() {
    if (Physics2D* p = Physics2D::Current()) p->GetWorld().AddJoint(*this);
}
void Joint::OnDisable() {
    if (_world) _world->RemoveJoint(*this);
}
void Joint::OnDestroyRequested() {
    if (_world) _world->RemoveJoint(*this);
}

void Joint::MarkDirty() {
    if (_world) _world->MarkJointDirty(*this);
}

void Joint::SetConnectedBody(Body* body) {
    connectedBody.Reset(body);
    MarkDirty();
}
void Joint::SetAnchor(Vec2 value) {
    anchor = value;
    MarkDirty();
}
void Joint::SetConnectedAnchor(Vec2 value) {
    connectedAnchor = value;
    MarkDirty();
}
void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    if (value == autoConfigureConnectedAnchor) return;
    autoConfigureConnectedAnchor = value;
    if (value) MarkDirty();  // switching off keeps the built geometry
}
void Joint::SetEnableCollision(bool value) {
    enableCollision = value;
    MarkDirty();
}

// Looked up on each call, so the result follows components being added or removed.
Body* Joint::GetBody() const {
    return GetComponent<Body>();
}

Vec2 Joint::WorldAnchor() const {
    Body* b = GetBody();
    return LocalToWorld(b ? b->GetTransform() : GetTransform(), anchor);
}

// Without a connected body the anchor is already a world point and is returned unchanged.
Vec2 Joint::WorldConnectedAnchor() const {
    Body* c = ConnectedBody();
    return c ? LocalToWorld(c->GetTransform(), connectedAnchor) : connectedAnchor;
}

}  // namespace eng::phys
