/*
 * Keeps the solver's bodies, fixtures and joints matched to the engine's components as they are
 * added, changed and removed. A body gets its solver body at once, while colliders and joints are
 * only marked dirty and are attached or built in a later Sync. Attach puts a collider on the
 * nearest simulated body at or above it, or on a static solver body of its own; Detach undoes
 * that. Bodies, joints and loose colliders store their own index in a vector, so removal moves the
 * last element into the gap and corrects its index. Collider slots are reused under a raised
 * generation instead.
 */
#include <algorithm>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/SolverUtil.h"
#include "engine/physics/World.h"

namespace eng::phys {
namespace {

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

}  // namespace

// ---------------------------------------------------------------------------------------------- bodies

void World::AddBody(Body& body) {
    // An existing solver body means the body is already registered, so a second call changes
    // nothing.
    if (body._b2) return;
    body._world = this;
    Transform& t = body.GetTransform();
    b2BodyDef def;
    def.type = ToB2(body.bodyType);
    def.position = ToB2(t.Position().XY());
    def.angle = ZAngleRad(t);
    def.linearVelocity = ToB2(body._velocity);
    def.angularVelocity = body._angularVelocity * Deg2Rad;
    def.linearDamping = std::max(0.f, body.linearDrag);
    def.angularDamping = std::max(0.f, body.angularDrag);
    def.gravityScale = body.gravityScale;
    def.fixedRotation = body.fixedRotation;
    def.bullet = body.bullet;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body._b2 = _b2.CreateBody(&def);
    body._index = static_cast<int>(_bodies.size());
    // Recording the current stamps and pose keeps the next SyncTransforms from treating the new
    // body as moved.
    _bodies.push_back({&body, body._b2, &t, t.PoseStamp(), t.ScaleStamp(), def.position, def.angle});
    // Colliders at or below it that belong to another body (or none) now belong to this one.
    std::vector<Entity*> stack{&body.GetEntity()};
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        // The walk does not stop at bodies further down. Colliders that belong to those are marked
        // as well, and Attach returns early for them because their nearest body has not changed.
        for (const auto& comp : e->Components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->_slot >= 0) MarkAttachDirty(*c);
        for (Entity* child : e->GetTransform().Children()) stack.push_back(child);
    }
    // QueueMove turns away bodies that have no solver body, so a target set before registration is
    // queued here.
    if (body._movePosition || body._moveRotation) QueueMove(body);
    ApplyMass(body);  // forces and impulses before the first step see the authored mass
    MarkMassDirty(body);
    _candidatesDirty = true;
    _jointsDirty = true;
}

void World::RemoveBody(Body& body) {
    if (!body._b2) {
        body._world = nullptr;
        return;
    }
    // The solver's velocities are copied back, in degrees for the spin, so that a later AddBody
    // starts from them.
    body._velocity = FromB2(body._b2->GetLinearVelocity());
    body._angularVelocity = body._b2->GetAngularVelocity() * Rad2Deg;
    std::vector<Collider*> colliders;
    // Taking the list out first leaves the body without colliders while each one is unhooked.
    colliders.swap(body._colliders);
    for (Collider* c : colliders) {
        DestroyFixtures(*c);
        if (Rec(*c).looseIndex >= 0) {
            // Moves the last loose collider into the gap. If c is itself the last, the writes land
            // on c, so its index must be set to -1 only afterwards.
            Collider* last = _loose.back();
            _loose[static_cast<std::size_t>(Rec(*c).looseIndex)] = last;
            Rec(*last).looseIndex = Rec(*c).looseIndex;
            _loose.pop_back();
            Rec(*c).looseIndex = -1;
        }
        Rec(*c).body = nullptr;
        // With no solver body in its record, the collider cannot take the early return in Attach,
        // so the next Sync gives it a new home.
        Rec(*c).solverBody = nullptr;
        MarkAttachDirty(*c);
    }
    if (body._inMoveList) {
        _moves.erase(std::remove(_moves.begin(), _moves.end(), &body), _moves.end());
        body._inMoveList = false;
    }
    // Sync calls ApplyMass on each entry of this list, so a removed body must not stay in it.
    _massDirty.erase(std::remove(_massDirty.begin(), _massDirty.end(), &body), _massDirty.end());
    for (Joint* j : _joints) {
        if (j->_builtOwn == &body) j->_builtOwn = nullptr;
        if (j->_builtConnected == &body) j->_builtConnected = nullptr;
    }
    _b2.DestroyBody(body._b2);  // joints on it say goodbye
    body._b2 = nullptr;
    std::size_t i = static_cast<std::size_t>(body._index);
    // Same move into the gap as for loose colliders. The removed body's own index is reset last,
    // because it may have been the last record itself.
    _bodies[i] = _bodies.back();
    _bodies[i].body->_index = static_cast<int>(i);
    _bodies.pop_back();
    body._index = -1;
    body._world = nullptr;
    _candidatesDirty = true;
    ++_removals;
}

void World::MarkMassDirty(Body& body) {
    // The list holds each body once, however many of its colliders change before the next Sync.
    if (std::find(_massDirty.begin(), _massDirty.end(), &body) == _massDirty.end())
        _massDirty.push_back(&body);
}

// Sets the authored mass but lets the fixtures decide the centre and the spread of mass. Only
// dynamic bodies have mass in the solver, so others are left alone.
void World::ApplyMass(Body& body) {
    b2Body* b = body._b2;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    bool solid = false;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) solid = solid || f->GetDensity() > 0;
    b2MassData md;
    b->GetMassData(&md);
    float mass = std::max(body.mass, 1e-4f);
    if (solid && md.mass > 0) {
        // Inertia grows in proportion to mass for the same shape: if the densities give mass 4 and
        // inertia 2, an authored mass of 10 gives inertia 5.
        md.I *= mass / md.mass;
    } else {
        // Without any fixture of positive density there is no shape to derive inertia from. Zero
        // inertia means that torque does not turn the body.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass;
    b->SetMassData(&md);
}

void World::OnBodyTypeChanged(Body& body) {
    if (!body._b2) return;
    body._b2->SetType(ToB2(body.bodyType));
    if (body.bodyType != BodyType::Static) body._b2->SetAwake(true);
    // Changing the type makes the solver recompute mass from the densities, so the authored mass
    // has to be applied again.
    ApplyMass(body);
    _candidatesDirty = true;
}

void World::OnBodyFullKinematicChanged(Body&) {
    _candidatesDirty = true;
}

void World::OnBodyMaterialChanged(Body& body) {
    if (!body._b2) return;
    for (b2Fixture* f = body._b2->GetFixtureList(); f; f = f->GetNext()) {
        f->SetFriction(body.friction);
        f->SetRestitution(body.bounciness);
    }
    // A contact stores its mixed friction and restitution when it is created, so existing contacts
    // must mix them anew or they keep the old values.
    for (b2ContactEdge* e = body._b2->GetContactList(); e; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
}

// Writes the transform first and then copies its pose to the solver, so both agree at once. A body
// that is not registered only has its transform changed.
void World::Teleport(Body& body, std::optional<Vec2> position, std::optional<float> angleDeg) {
    Transform& t = body.GetTransform();
    if (position) {
        Vec3 wp = t.Position();
        t.SetPosition({position->x, position->y, wp.z});
    }
    if (angleDeg) {
        Quat wr = t.Rotation();
        float current = wr.EulerAngles().z;
        // Multiplying on the right turns about the object's own z axis by the difference: from 30
        // to 90 degrees it turns by 60, and a tilt is kept.
        t.SetRotation(wr * Quat::FromZ(*angleDeg - current));
    }
    if (!body._b2) return;
    BodyRecord& rec = _bodies[static_cast<std::size_t>(body._index)];
    b2Vec2 p = ToB2(t.Position().XY());
    float a = NearestAngle(body._b2->GetAngle(), ZAngleRad(t));
    body._b2->SetTransform(p, a);
    if (body.bodyType != BodyType::Static) body._b2->SetAwake(true);
    // Both stamps and the last pose are updated so that SyncTransforms does not push the same pose
    // again and WriteBack does not take it for solver motion.
    rec.poseStamp = t.PoseStamp();
    rec.scaleStamp = t.ScaleStamp();
    rec.lastPosition = p;
    rec.lastAngle = a;
}

void World::QueueMove(Body& body) {
    // The flag keeps a body in the list once even if several targets are set before the step; the
    // step reads the latest ones.
    if (body._inMoveList || !body._b2) return;
    body._inMoveList = true;
    _moves.push_back(&body);
}

// ---------------------------------------------------------------------------------------------- colliders

void World::AddCollider(Collider& c) {
    if (c._slot >= 0) return;
    c._world = this;
    // The id is given once and survives removal and re-adding, so records keyed by id, such as
    // ignored pairs, still match.
    if (c._id == 0) c._id = _nextColliderId++;
    int slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<int>(_slots.size());
        // Growing the vector can move the records, so a reference obtained from Rec before this
        // line must not be used after it.
        _slots.emplace_back();
    }
    _slots[static_cast<std::size_t>(slot)].collider = &c;
    c._slot = slot;
    Rec(c).layer = c.GetEntity().Layer();
    Rec(c).receiverStamp = ~0ull;
    RefreshReceivers(c);
    MarkAttachDirty(c);
    _candidatesDirty = true;
}

// Ends the pairs, detaches, clears the slot and only then delivers the exits, so handlers see a
// collider that is already unregistered.
void World::RemoveCollider(Collider& c, bool destroying) {
    if (c._slot < 0) {
        if (destroying) c._world = nullptr;
        return;
    }
    // Exits go out now, while both sides still exist (a handler may free memory right after).
    std::vector<Event> exits;
    EndPairs(c, KeepPairs::None, exits);
    Detach(c);
    ColliderRecord& slot = Rec(c);
    // The raised generation outlives the reset. Entries left in _dirty for the old collider no
    // longer match and Sync skips them, even when the slot is taken again.
    const std::uint32_t gen = slot.gen + 1;
    slot = ColliderRecord{};
    slot.gen = gen;
    _freeSlots.push_back(c._slot);
    c._slot = -1;
    // Ignored pairs are dropped only when the collider is destroyed; one that is merely removed
    // keeps them for its return. The count lookup avoids scanning the set for colliders that never
    // ignored anything.
    if (auto counted = _ignoreCounts.find(c._id); destroying && counted != _ignoreCounts.end()) {
        for (auto it = _ignored.begin(); it != _ignored.end();) {
            // A key holds the two ids in its upper and lower 32 bits: 0x0000000300000007 belongs
            // to both 3 and 7, so both halves are compared.
            if ((*it >> 32) == c._id || (*it & 0xFFFFFFFFull) == c._id)
                it = _ignored.erase(it);
            else
                ++it;
        }
        _ignoreCounts.erase(counted);
    }
    c._world = nullptr;
    _candidatesDirty = true;
    ++_removals;
    for (Event& e : exits) DeliverExit(e);
}

void World::PushDirty(Collider& c) {
    if (c._slot < 0 || Rec(c).inDirtyList) return;
    Rec(c).inDirtyList = true;
    // The entry stores slot and generation rather than a pointer, so it stays harmless if the
    // collider is gone before Sync reads it.
    _dirty.emplace_back(c._slot, _slots[static_cast<std::size_t>(c._slot)].gen);
}

void World::MarkShapeDirty(Collider& c) {
    Rec(c).shapeDirty = true;
    PushDirty(c);
}

void World::MarkAttachDirty(Collider& c) {
    Rec(c).attachDirty = true;
    PushDirty(c);
}

void World::OnTriggerChanged(Collider& c) {
    if (c._slot < 0) return;
    // Pairs that began under the old trigger setting are all ended, because a pair carries its
    // trigger flag from its beginning to its exit.
    EndPairs(c, KeepPairs::None, _events);
    Rec(c).recreate = true;
    PushDirty(c);
    _candidatesDirty = true;
    FlushIfIdle();
}

void World::OnLayerChanged(Collider& c) {
    if (c._slot < 0) return;
    // The record's copy of the layer is also what the queries test against their mask.
    Rec(c).layer = c.GetEntity().Layer();
    EndPairs(c, KeepPairs::Allowed, _events);
    Rec(c).recreate = true;  // drops the solver's contacts; allowed pairs begin again without an exit
    PushDirty(c);
    FlushIfIdle();
}

void World::OnMatrixChanged() {
    for (int i = 0; i < LayerCount; ++i) _matrix[static_cast<std::size_t>(i)] = Layers::CollisionMask(i);
    for (std::uint32_t i = 0; i < _pairs.size(); ++i) {
        Pair& p = _pairs[i];
        if (!p.alive || PairAllowed(*p.a, *p.b)) continue;
        // An exit is sent only if the enter reached its receivers; other pairs disappear silently.
        if (p.reported && p.delivered) EmitExit(p, _events);
        FreePair(i);
    }
    for (auto& s : _slots)
        if (s.collider) {
            s.recreate = true;
            PushDirty(*s.collider);
        }
    FlushIfIdle();
}

// Climbs from the collider's own entity, so the nearest body wins. Bodies not yet simulated or
// about to be destroyed are passed over, and null means the collider stands alone as static.
Body* World::FindBodyFor(const Collider& c) const {
    for (const Entity* e = &c.GetEntity(); e; e = e->Parent())
        for (const auto& comp : e->Components())
            if (auto* b = dynamic_cast<Body*>(comp.get()); b && b->_b2 && !b->PendingDestroy()) return b;
    return nullptr;
}

void World::Attach(Collider& c) {
    Body* body = FindBodyFor(c);
    // Also holds for a static collider: both bodies are null and its own solver body exists
    // already.
    if (Rec(c).solverBody && body == Rec(c).body) return;
    Detach(c);
    Transform& t = c.GetTransform();
    bool loose;
    if (body) {
        Rec(c).body = body;
        Rec(c).solverBody = body->_b2;
        body->_colliders.push_back(&c);
        // A collider below its body can move relative to it, so it joins the list that
        // SyncTransforms checks one by one.
        loose = &body->GetEntity() != &c.GetEntity();
        MarkMassDirty(*body);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(t.Position().XY());
        def.angle = ZAngleRad(t);
        Rec(c).solverBody = _b2.CreateBody(&def);
        Rec(c).ownsB2Body = true;
        loose = true;
    }
    if (loose) {
        Rec(c).looseIndex = static_cast<int>(_loose.size());
        _loose.push_back(&c);
        Rec(c).poseStamp = t.PoseStamp();
        Rec(c).scaleStamp = t.ScaleStamp();
        if (Rec(c).body) {
            Transform& bt = Rec(c).body->GetTransform();
            float ba = ZAngleRad(bt);
            Vec2 d = t.Position().XY() - bt.Position().XY();
            // Undoing the body's rotation gives the offset in the body's frame: with the body at
            // (2, 0) turned by 90 degrees and the collider at (2, 3), the offset (0, 3) becomes
            // (3, 0). SyncTransforms compares against it.
            Rec(c).relPosition = Rotate(d, -ba * Rad2Deg);
            Rec(c).relAngle = ZAngleRad(t) - ba;
        }
    }
    Rec(c).receiverStamp = ~0ull;
    RefreshReceivers(c);
    // The flag is enough without a new dirty entry, because Sync checks it straight after calling
    // Attach.
    Rec(c).shapeDirty = true;
    _candidatesDirty = true;
}

// Can be called on a collider that is not attached. The fixtures go first, while the solver body
// that holds them still exists.
void World::Detach(Collider& c) {
    ColliderRecord& r = Rec(c);
    DestroyFixtures(c);
    if (r.ownsB2Body && r.solverBody) {
        _b2.DestroyBody(r.solverBody);
    } else if (r.body) {
        auto& list = r.body->_colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        // The body has lost fixtures, so its centre and inertia must be worked out again.
        MarkMassDirty(*r.body);
    }
    r.solverBody = nullptr;
    r.body = nullptr;
    r.ownsB2Body = false;
    if (r.looseIndex >= 0) {
        Collider* last = _loose.back();
        _loose[static_cast<std::size_t>(r.looseIndex)] = last;
        Rec(*last).looseIndex = r.looseIndex;
        _loose.pop_back();
        r.looseIndex = -1;
    }
}

// ---------------------------------------------------------------------------------------------- joints

void World::AddJoint(Joint& joint) {
    if (joint._index >= 0) return;
    joint._world = this;
    joint._index = static_cast<int>(_joints.size());
    _joints.push_back(&joint);
    MarkJointDirty(joint);
}

void World::RemoveJoint(Joint& joint) {
    if (joint._index < 0) {
        joint._world = nullptr;
        return;
    }
    DestroyJoint(joint);
    std::size_t i = static_cast<std::size_t>(joint._index);
    // The last joint fills the gap, and the removed joint's index is cleared afterwards in case it
    // was the last one.
    _joints[i] = _joints.back();
    _joints[i]->_index = static_cast<int>(i);
    _joints.pop_back();
    joint._index = -1;
    joint._world = nullptr;
}

void World::MarkJointDirty(Joint& joint) {
    joint._dirty = true;
    _jointsDirty = true;
}

void World::DestroyJoint(Joint& joint) {
    if (joint._b2) {
        _b2.DestroyJoint(joint._b2);
        joint._b2 = nullptr;
    }
}

void World::BuildJoint(Joint& j) {
    DestroyJoint(j);
    // Stays set on the early returns below, so the joint is tried again when something raises
    // _jointsDirty, as AddBody does.
    j._dirty = true;
    Body* own = j.GetBody();
    if (!own || !own->_b2) return;
    Body* conn = j.connectedBody.Get();
    // A body connected to itself is treated as unconnected and is joined to the ground body.
    if (conn == own) conn = nullptr;
    if (conn && !conn->_b2) return;  // waits until the connected body is simulated
    // A different partner makes the old reference angle meaningless, so it is captured again
    // below.
    if (conn != j._builtConnected) j._hasReference = false;
    b2Body* bB = own->_b2;
    b2Body* bA = conn ? conn->_b2 : _ground;
    Vec2 sOwn = ShapeScale(own->GetTransform());
    // Anchors are authored unscaled while solver bodies have no scale: anchor (1, 0.5) at scale
    // (2, 2) lies at (2, 1).
    b2Vec2 localB{j.anchor.x * sOwn.x, j.anchor.y * sOwn.y};
    b2Vec2 worldB = bB->GetWorldPoint(localB);
    Vec2 sConn = conn ? ShapeScale(conn->GetTransform()) : Vec2{1, 1};
    if (j.autoConfigureConnectedAnchor) {
        b2Vec2 l =
            conn ? (j.AutoAnchorAtConnectedOrigin() ? b2Vec2(0, 0) : bA->GetLocalPoint(worldB)) : worldB;
        // Dividing by the scale brings the anchor back to authored units, so that the
        // multiplication below returns the same point. An axis scaled to 0 gives 0 instead of a
        // division by zero.
        j.connectedAnchor = {sConn.x != 0 ? l.x / sConn.x : 0.f, sConn.y != 0 ? l.y / sConn.y : 0.f};
    }
    b2Vec2 localA{j.connectedAnchor.x * sConn.x, j.connectedAnchor.y * sConn.y};
    b2Vec2 worldA = bA->GetWorldPoint(localA);
    if (!j._hasReference) {
        // Captured at the first build and kept through rebuilds, so that a change of scale in
        // mid-swing does not turn the current angle into the new zero.
        j._referenceAngle = bB->GetAngle() - bA->GetAngle();
        j._hasReference = true;
    }
    Joint::Frame f{&_b2,
                   bA,
                   bB,
                   {localA.x, localA.y},
                   {localB.x, localB.y},
                   {worldA.x, worldA.y},
                   {worldB.x, worldB.y},
                   j._referenceAngle};
    j._b2 = j.Build(f);
    if (j._b2) j._b2->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    // The ends actually used are remembered so that SyncTransforms can find the joint when either
    // body is scaled, and RemoveBody can clear them.
    j._builtOwn = own;
    j._builtConnected = conn;
    j._dirty = false;
}

}  // namespace eng::phys
