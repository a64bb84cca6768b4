#include "engine/physics/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng::phys {
namespace {

constexpr float TwoPi = 2.f * Pi;
constexpr float DefaultFriction = 0.4f;

template <class F>
struct QueryCallback final : b2QueryCallback {
    explicit QueryCallback(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    F fn;
};
template <class F>
QueryCallback<F> MakeQuery(F f) {
    return QueryCallback<F>(std::move(f));
}

template <class F>
struct RayCallback final : b2RayCastCallback {
    explicit RayCallback(F f) : fn(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return fn(fixture, point, normal, fraction);
    }
    F fn;
};
template <class F>
RayCallback<F> MakeRay(F f) {
    return RayCallback<F>(std::move(f));
}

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

// The angle equal to `target` modulo a full turn that is nearest to `current` (no jumps for joints).
float NearestAngle(float current, float target) {
    return current + std::remainder(target - current, TwoPi);
}

b2AABB BoxAround(Vec2 c, float r) {
    b2AABB box;
    box.lowerBound = {c.x - r, c.y - r};
    box.upperBound = {c.x + r, c.y + r};
    return box;
}

// Manifold of two pieces in the world; the normal points from `fa` to `fb`. Edge pairs have none.
int CollideFixtures(const b2Fixture* fa, const b2Fixture* fb, b2WorldManifold& wm) {
    const b2Shape* s1 = fa->GetShape();
    const b2Shape* s2 = fb->GetShape();
    const b2Transform* x1 = &fa->GetBody()->GetTransform();
    const b2Transform* x2 = &fb->GetBody()->GetTransform();
    bool swapped = false;
    auto t1 = s1->GetType(), t2 = s2->GetType();
    if ((t1 == b2Shape::e_circle && t2 != b2Shape::e_circle) ||
        (t1 == b2Shape::e_polygon && t2 == b2Shape::e_edge)) {
        std::swap(s1, s2);
        std::swap(x1, x2);
        std::swap(t1, t2);
        swapped = true;
    }
    b2Manifold m;
    m.pointCount = 0;
    if (t1 == b2Shape::e_circle && t2 == b2Shape::e_circle)
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(s1), *x1,
                         static_cast<const b2CircleShape*>(s2), *x2);
    else if (t1 == b2Shape::e_polygon && t2 == b2Shape::e_circle)
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(s1), *x1,
                                  static_cast<const b2CircleShape*>(s2), *x2);
    else if (t1 == b2Shape::e_polygon && t2 == b2Shape::e_polygon)
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(s1), *x1,
                          static_cast<const b2PolygonShape*>(s2), *x2);
    else if (t1 == b2Shape::e_edge && t2 == b2Shape::e_circle)
        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(s1), *x1,
                               static_cast<const b2CircleShape*>(s2), *x2);
    else if (t1 == b2Shape::e_edge && t2 == b2Shape::e_polygon)
        b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(s1), *x1,
                                static_cast<const b2PolygonShape*>(s2), *x2);
    if (m.pointCount == 0) return 0;
    wm.Initialize(&m, *x1, s1->m_radius, *x2, s2->m_radius);
    if (swapped) wm.normal = -wm.normal;
    return m.pointCount;
}

}  // namespace

// ---------------------------------------------------------------------------------------------- life

World::World() : _b2(b2Vec2(0.f, -9.81f)) {
    _b2.SetContactListener(this);
    _b2.SetContactFilter(this);
    _b2.SetDestructionListener(this);
    b2BodyDef ground;
    _ground = _b2.CreateBody(&ground);
    for (int i = 0; i < LayerCount; ++i) _matrix[static_cast<std::size_t>(i)] = Layers::CollisionMask(i);
    _pairs.reserve(1024);
    _events.reserve(1024);
}

bool World::IsEmpty() const {
    if (!_bodies.empty() || !_joints.empty() || !_loose.empty()) return false;
    return std::none_of(_slots.begin(), _slots.end(), [](const ColliderSlot& s) { return s.collider != nullptr; });
}

World::~World() {
    _b2.SetContactListener(nullptr);
    _b2.SetDestructionListener(nullptr);
    // The components may outlive the world: cut their links; the solver frees its own objects.
    for (auto& s : _slots) {
        if (Collider* c = s.collider) {
            c->_world = nullptr;
            c->_slot = -1;
            c->_body = nullptr;
            c->_b2Body = nullptr;
            c->_ownsB2Body = false;
            c->_fixtures.clear();
            c->_firstPair = Pair::None;
            c->_looseIndex = -1;
            c->_attachDirty = c->_shapeDirty = c->_recreate = c->_inDirtyList = false;
        }
    }
    for (auto& r : _bodies) {
        r.body->_world = nullptr;
        r.body->_b2 = nullptr;
        r.body->_index = -1;
        r.body->_colliders.clear();
        r.body->_inMoveList = false;
    }
    for (Joint* j : _joints) {
        j->_world = nullptr;
        j->_b2 = nullptr;
        j->_index = -1;
    }
}

// ---------------------------------------------------------------------------------------------- bodies

void World::AddBody(Body& body) {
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
    _bodies.push_back({&body, body._b2, &t, t.PoseStamp(), t.ScaleStamp(), def.position, def.angle});
    // Colliders at or below it that belong to another body (or none) now belong to this one.
    std::vector<Entity*> stack{&body.GetEntity()};
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        for (const auto& comp : e->Components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->_slot >= 0) MarkAttachDirty(*c);
        for (Entity* child : e->GetTransform().Children()) stack.push_back(child);
    }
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
    body._velocity = FromB2(body._b2->GetLinearVelocity());
    body._angularVelocity = body._b2->GetAngularVelocity() * Rad2Deg;
    std::vector<Collider*> colliders;
    colliders.swap(body._colliders);
    for (Collider* c : colliders) {
        DestroyFixtures(*c);
        if (c->_looseIndex >= 0) {
            Collider* last = _loose.back();
            _loose[static_cast<std::size_t>(c->_looseIndex)] = last;
            last->_looseIndex = c->_looseIndex;
            _loose.pop_back();
            c->_looseIndex = -1;
        }
        c->_body = nullptr;
        c->_b2Body = nullptr;
        MarkAttachDirty(*c);
    }
    if (body._inMoveList) {
        _moves.erase(std::remove(_moves.begin(), _moves.end(), &body), _moves.end());
        body._inMoveList = false;
    }
    _massDirty.erase(std::remove(_massDirty.begin(), _massDirty.end(), &body), _massDirty.end());
    for (Joint* j : _joints) {
        if (j->_builtOwn == &body) j->_builtOwn = nullptr;
        if (j->_builtConnected == &body) j->_builtConnected = nullptr;
    }
    _b2.DestroyBody(body._b2);  // joints on it say goodbye
    body._b2 = nullptr;
    std::size_t i = static_cast<std::size_t>(body._index);
    _bodies[i] = _bodies.back();
    _bodies[i].body->_index = static_cast<int>(i);
    _bodies.pop_back();
    body._index = -1;
    body._world = nullptr;
    _candidatesDirty = true;
    ++_removals;
}

void World::MarkMassDirty(Body& body) {
    if (std::find(_massDirty.begin(), _massDirty.end(), &body) == _massDirty.end())
        _massDirty.push_back(&body);
}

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
        md.I *= mass / md.mass;
    } else {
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
    for (b2ContactEdge* e = body._b2->GetContactList(); e; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
}

void World::Teleport(Body& body, std::optional<Vec2> position, std::optional<float> angleDeg) {
    Transform& t = body.GetTransform();
    if (position) {
        Vec3 wp = t.Position();
        t.SetPosition({position->x, position->y, wp.z});
    }
    if (angleDeg) {
        Quat wr = t.Rotation();
        float current = wr.EulerAngles().z;
        t.SetRotation(wr * Quat::FromZ(*angleDeg - current));
    }
    if (!body._b2) return;
    BodyRecord& rec = _bodies[static_cast<std::size_t>(body._index)];
    b2Vec2 p = ToB2(t.Position().XY());
    float a = NearestAngle(body._b2->GetAngle(), ZAngleRad(t));
    body._b2->SetTransform(p, a);
    if (body.bodyType != BodyType::Static) body._b2->SetAwake(true);
    rec.poseStamp = t.PoseStamp();
    rec.scaleStamp = t.ScaleStamp();
    rec.lastPosition = p;
    rec.lastAngle = a;
}

void World::QueueMove(Body& body) {
    if (body._inMoveList || !body._b2) return;
    body._inMoveList = true;
    _moves.push_back(&body);
}

// ---------------------------------------------------------------------------------------------- colliders

void World::AddCollider(Collider& c) {
    if (c._slot >= 0) return;
    c._world = this;
    if (c._id == 0) c._id = _nextColliderId++;
    int slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<int>(_slots.size());
        _slots.emplace_back();
    }
    _slots[static_cast<std::size_t>(slot)].collider = &c;
    c._slot = slot;
    c._layer = c.GetEntity().Layer();
    c._receiverStamp = ~0ull;
    RefreshReceivers(c);
    MarkAttachDirty(c);
    _candidatesDirty = true;
}

void World::RemoveCollider(Collider& c, bool destroying) {
    if (c._slot < 0) {
        if (destroying) c._world = nullptr;
        return;
    }
    // Exits go out now, while both sides still exist (a handler may free memory right after).
    std::vector<Event> exits;
    EndPairs(
        c, [](const Pair&) { return false; }, exits);
    Detach(c);
    auto& slot = _slots[static_cast<std::size_t>(c._slot)];
    slot.collider = nullptr;
    ++slot.gen;
    _freeSlots.push_back(c._slot);
    c._slot = -1;
    c._attachDirty = c._shapeDirty = c._recreate = c._inDirtyList = false;
    if (destroying && c._ignoreCount > 0) {
        for (auto it = _ignored.begin(); it != _ignored.end();) {
            if ((*it >> 32) == c._id || (*it & 0xFFFFFFFFull) == c._id)
                it = _ignored.erase(it);
            else
                ++it;
        }
        c._ignoreCount = 0;
    }
    c._world = nullptr;
    _candidatesDirty = true;
    ++_removals;
    for (Event& e : exits) DeliverExit(e);
}

void World::PushDirty(Collider& c) {
    if (c._slot < 0 || c._inDirtyList) return;
    c._inDirtyList = true;
    _dirty.emplace_back(c._slot, _slots[static_cast<std::size_t>(c._slot)].gen);
}

void World::MarkShapeDirty(Collider& c) {
    c._shapeDirty = true;
    PushDirty(c);
}

void World::MarkAttachDirty(Collider& c) {
    c._attachDirty = true;
    PushDirty(c);
}

void World::OnTriggerChanged(Collider& c) {
    if (c._slot < 0) return;
    EndPairs(
        c, [](const Pair&) { return false; }, _events);
    c._recreate = true;
    PushDirty(c);
    _candidatesDirty = true;
    FlushIfIdle();
}

void World::OnLayerChanged(Collider& c) {
    c._layer = c.GetEntity().Layer();
    if (c._slot < 0) return;
    EndPairs(
        c, [this](const Pair& p) { return PairAllowed(*p.a, *p.b); }, _events);
    c._recreate = true;  // drops the solver's contacts; allowed pairs begin again without an exit
    PushDirty(c);
    FlushIfIdle();
}

void World::OnMatrixChanged() {
    for (int i = 0; i < LayerCount; ++i) _matrix[static_cast<std::size_t>(i)] = Layers::CollisionMask(i);
    for (std::uint32_t i = 0; i < _pairs.size(); ++i) {
        Pair& p = _pairs[i];
        if (!p.alive || PairAllowed(*p.a, *p.b)) continue;
        if (p.reported && p.delivered) EmitExit(p, _events);
        FreePair(i);
    }
    for (auto& s : _slots)
        if (s.collider) {
            s.collider->_recreate = true;
            PushDirty(*s.collider);
        }
    FlushIfIdle();
}

Body* World::FindBodyFor(const Collider& c) const {
    for (const Entity* e = &c.GetEntity(); e; e = e->Parent())
        for (const auto& comp : e->Components())
            if (auto* b = dynamic_cast<Body*>(comp.get()); b && b->_b2 && !b->PendingDestroy()) return b;
    return nullptr;
}

void World::Attach(Collider& c) {
    Body* body = FindBodyFor(c);
    if (c._b2Body && body == c._body) return;
    Detach(c);
    Transform& t = c.GetTransform();
    bool loose;
    if (body) {
        c._body = body;
        c._b2Body = body->_b2;
        body->_colliders.push_back(&c);
        loose = &body->GetEntity() != &c.GetEntity();
        MarkMassDirty(*body);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(t.Position().XY());
        def.angle = ZAngleRad(t);
        c._b2Body = _b2.CreateBody(&def);
        c._ownsB2Body = true;
        loose = true;
    }
    if (loose) {
        c._looseIndex = static_cast<int>(_loose.size());
        _loose.push_back(&c);
        c._poseStamp = t.PoseStamp();
        c._scaleStamp = t.ScaleStamp();
        if (c._body) {
            Transform& bt = c._body->GetTransform();
            float ba = ZAngleRad(bt);
            Vec2 d = t.Position().XY() - bt.Position().XY();
            c._relPosition = Rotate(d, -ba * Rad2Deg);
            c._relAngle = ZAngleRad(t) - ba;
        }
    }
    c._receiverStamp = ~0ull;
    RefreshReceivers(c);
    c._shapeDirty = true;
    _candidatesDirty = true;
}

void World::Detach(Collider& c) {
    DestroyFixtures(c);
    if (c._ownsB2Body && c._b2Body) {
        _b2.DestroyBody(c._b2Body);
    } else if (c._body) {
        auto& list = c._body->_colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        MarkMassDirty(*c._body);
    }
    c._b2Body = nullptr;
    c._body = nullptr;
    c._ownsB2Body = false;
    if (c._looseIndex >= 0) {
        Collider* last = _loose.back();
        _loose[static_cast<std::size_t>(c._looseIndex)] = last;
        last->_looseIndex = c._looseIndex;
        _loose.pop_back();
        c._looseIndex = -1;
    }
}

void World::ColliderFrame(Collider& c, Vec2& position, float& angle, Vec2& scale) const {
    scale = ShapeScale(c.GetTransform());
    if (c._body && &c._body->GetEntity() != &c.GetEntity()) {
        position = c._relPosition;
        angle = c._relAngle;
    } else {
        position = {};
        angle = 0;
    }
}

void World::BuildPieces(Collider& c) {
    _pieces.clear();
    Vec2 position, scale;
    float angle;
    ColliderFrame(c, position, angle, scale);
    ShapeBuilder builder(_pieces, _decomposition, _scratch, position, angle, scale);
    c.BuildShape(builder);
}

b2Fixture* World::CreateFixture(Collider& c, const ShapePiece& piece) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    b2FixtureDef def;
    switch (piece.kind) {
        case ShapePiece::Kind::Circle:
            circle.m_p = ToB2(piece.points[0]);
            circle.m_radius = piece.radius;
            def.shape = &circle;
            break;
        case ShapePiece::Kind::Polygon: {
            b2Vec2 pts[b2_maxPolygonVertices];
            for (int i = 0; i < piece.count; ++i) pts[i] = ToB2(piece.points[static_cast<std::size_t>(i)]);
            polygon.Set(pts, piece.count);
            def.shape = &polygon;
            break;
        }
        case ShapePiece::Kind::Edge:
            edge.SetTwoSided(ToB2(piece.points[0]), ToB2(piece.points[1]));
            def.shape = &edge;
            break;
    }
    def.isSensor = c.isTrigger;
    def.density = c.isTrigger ? 0.f : 1.f;
    def.friction = c._body ? c._body->friction : DefaultFriction;
    def.restitution = c._body ? c._body->bounciness : 0.f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    return c._b2Body->CreateFixture(&def);
}

void World::DestroyFixtures(Collider& c) {
    if (c._fixtures.empty()) return;
    WakeTouching(c);
    for (b2Fixture* f : c._fixtures) c._b2Body->DestroyFixture(f);
    c._fixtures.clear();
}

void World::WakeTouching(Collider& c) {
    if (c._b2Body && c._b2Body->GetType() != b2_staticBody) c._b2Body->SetAwake(true);
    for (std::uint32_t i = c._firstPair; i != Pair::None;) {
        Pair& p = _pairs[i];
        Collider* other = p.a == &c ? p.b : p.a;
        if (other->_b2Body && other->_b2Body->GetType() != b2_staticBody) other->_b2Body->SetAwake(true);
        i = NextOf(p, &c);
    }
}

void World::ApplyPieces(Collider& c) {
    if (!c._b2Body) return;
    if (c._recreate) {
        DestroyFixtures(c);
        c._recreate = false;
    }
    const std::size_t n = _pieces.size(), m = c._fixtures.size();
    bool inPlace = false, changed = false;
    for (std::size_t i = 0; i < std::min(n, m); ++i) {
        const ShapePiece& piece = _pieces[i];
        b2Fixture* f = c._fixtures[i];
        b2Shape* s = f->GetShape();
        bool same = (piece.kind == ShapePiece::Kind::Circle && s->GetType() == b2Shape::e_circle) ||
                    (piece.kind == ShapePiece::Kind::Polygon && s->GetType() == b2Shape::e_polygon) ||
                    (piece.kind == ShapePiece::Kind::Edge && s->GetType() == b2Shape::e_edge);
        if (same) {
            // In place: the solver's contacts on this piece live on.
            switch (piece.kind) {
                case ShapePiece::Kind::Circle: {
                    auto* cs = static_cast<b2CircleShape*>(s);
                    cs->m_p = ToB2(piece.points[0]);
                    cs->m_radius = piece.radius;
                    break;
                }
                case ShapePiece::Kind::Polygon: {
                    b2Vec2 pts[b2_maxPolygonVertices];
                    for (int k = 0; k < piece.count; ++k)
                        pts[k] = ToB2(piece.points[static_cast<std::size_t>(k)]);
                    static_cast<b2PolygonShape*>(s)->Set(pts, piece.count);
                    break;
                }
                case ShapePiece::Kind::Edge:
                    static_cast<b2EdgeShape*>(s)->SetTwoSided(ToB2(piece.points[0]), ToB2(piece.points[1]));
                    break;
            }
            inPlace = true;
        } else {
            if (!changed) WakeTouching(c);
            c._b2Body->DestroyFixture(f);
            c._fixtures[i] = CreateFixture(c, piece);
        }
        changed = true;
    }
    if (m > n) {
        if (!changed) WakeTouching(c);
        for (std::size_t i = n; i < m; ++i) c._b2Body->DestroyFixture(c._fixtures[i]);
        c._fixtures.resize(n);
        changed = true;
    }
    for (std::size_t i = m; i < n; ++i) {
        c._fixtures.push_back(CreateFixture(c, _pieces[i]));
        changed = true;
    }
    if (inPlace) {
        // Refresh the broad-phase boxes of the reshaped pieces.
        c._b2Body->SetTransform(c._b2Body->GetPosition(), c._b2Body->GetAngle());
    }
    if (changed) {
        WakeTouching(c);
        if (c._body) MarkMassDirty(*c._body);
    }
}

void World::SayGoodbye(b2Joint* joint) {
    auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer);
    if (j && j->_b2 == joint) {
        j->_b2 = nullptr;
        j->_dirty = true;
        _jointsDirty = true;
    }
}

void World::SayGoodbye(b2Fixture* fixture) {
    if (Collider* c = ColliderOf(fixture)) {
        auto& list = c->_fixtures;
        list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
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
    j._dirty = true;
    Body* own = j.GetBody();
    if (!own || !own->_b2) return;
    Body* conn = j.connectedBody.Get();
    if (conn == own) conn = nullptr;
    if (conn && !conn->_b2) return;  // waits until the connected body is simulated
    if (conn != j._builtConnected) j._hasReference = false;
    b2Body* bB = own->_b2;
    b2Body* bA = conn ? conn->_b2 : _ground;
    Vec2 sOwn = ShapeScale(own->GetTransform());
    b2Vec2 localB{j.anchor.x * sOwn.x, j.anchor.y * sOwn.y};
    b2Vec2 worldB = bB->GetWorldPoint(localB);
    Vec2 sConn = conn ? ShapeScale(conn->GetTransform()) : Vec2{1, 1};
    if (j.autoConfigureConnectedAnchor) {
        b2Vec2 l =
            conn ? (j.AutoAnchorAtConnectedOrigin() ? b2Vec2(0, 0) : bA->GetLocalPoint(worldB)) : worldB;
        j.connectedAnchor = {sConn.x != 0 ? l.x / sConn.x : 0.f, sConn.y != 0 ? l.y / sConn.y : 0.f};
    }
    b2Vec2 localA{j.connectedAnchor.x * sConn.x, j.connectedAnchor.y * sConn.y};
    b2Vec2 worldA = bA->GetWorldPoint(localA);
    if (!j._hasReference) {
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
    j._builtOwn = own;
    j._builtConnected = conn;
    j._dirty = false;
}

// ---------------------------------------------------------------------------------------------- pairs

bool World::PairAllowed(const Collider& a, const Collider& b) const {
    if (!LayersAllow(a, b)) return false;
    return _ignored.empty() || !_ignored.count(PairKey(a, b));
}

bool World::ManualRule(const Collider& a, const Collider& b) {
    if (IsStaticSide(a) && IsStaticSide(b)) return false;
    if (a.isTrigger || b.isTrigger) return true;
    auto full = [](const Collider& c) {
        return c._body && c._body->bodyType == BodyType::Kinematic && c._body->useFullKinematicContacts;
    };
    return full(a) || full(b);
}

std::uint32_t World::FindPair(const Collider& a, const Collider& b) const {
    if (a._id == 0 || b._id == 0) return Pair::None;
    return _pairIndex.Find(PairKey(a, b));
}

std::uint32_t World::GetOrCreatePair(Collider& x, Collider& y) {
    std::uint64_t key = PairKey(x, y);
    std::uint32_t found = _pairIndex.Find(key);
    if (found != PairTable::Missing) return found;
    std::uint32_t i;
    if (!_freePairs.empty()) {
        i = _freePairs.back();
        _freePairs.pop_back();
    } else {
        i = static_cast<std::uint32_t>(_pairs.size());
        _pairs.emplace_back();
    }
    Pair& p = _pairs[i];
    std::uint32_t gen = p.gen;
    p = Pair{};
    p.gen = gen;
    p.alive = true;
    p.key = key;
    p.a = x._id < y._id ? &x : &y;
    p.b = x._id < y._id ? &y : &x;
    p.trigger = x.isTrigger || y.isTrigger;
    p.receivers = x._hasReceivers || y._hasReceivers;
    p.nextA = p.a->_firstPair;
    if (p.nextA != Pair::None) PrevOf(_pairs[p.nextA], p.a) = i;
    p.a->_firstPair = i;
    p.nextB = p.b->_firstPair;
    if (p.nextB != Pair::None) PrevOf(_pairs[p.nextB], p.b) = i;
    p.b->_firstPair = i;
    _pairIndex.Insert(key, i);
    return i;
}

void World::FreePair(std::uint32_t i) {
    Pair& p = _pairs[i];
    for (Collider* c : {p.a, p.b}) {
        std::uint32_t prev = PrevOf(p, c), next = NextOf(p, c);
        if (prev != Pair::None)
            NextOf(_pairs[prev], c) = next;
        else
            c->_firstPair = next;
        if (next != Pair::None) PrevOf(_pairs[next], c) = prev;
    }
    _pairIndex.Erase(p.key);
    p.alive = false;
    ++p.gen;
    _freePairs.push_back(i);
}

template <class Keep>
void World::EndPairs(Collider& c, Keep keep, std::vector<Event>& exits) {
    for (std::uint32_t i = c._firstPair; i != Pair::None;) {
        Pair& p = _pairs[i];
        std::uint32_t next = NextOf(p, &c);
        if (!keep(p)) {
            if (p.reported && p.delivered) EmitExit(p, exits);
            FreePair(i);
        }
        i = next;
    }
}

void World::EmitExit(Pair& p, std::vector<Event>& out) {
    out.push_back({Event::Type::Exit, p.trigger, Pair::None, 0, Ref<Collider>(p.a), Ref<Collider>(p.b)});
}

void World::FlushIfIdle() {
    if (!_dispatching && !_stepping && !_events.empty()) Dispatch();
}

void World::CaptureBegin(Pair& p, b2Contact* contact, bool flipped) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (flipped) std::swap(fa, fb);
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    p.pointCount = 0;
    p.normal.SetZero();
    p.relativeVelocity = bb->GetLinearVelocity() - ba->GetLinearVelocity();
    if (fa->IsSensor() || fb->IsSensor()) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = std::min(contact->GetManifold()->pointCount, 2);
    p.pointCount = n;
    p.normal = flipped ? -wm.normal : wm.normal;
    for (int k = 0; k < n; ++k) {
        p.points[static_cast<std::size_t>(k)] = wm.points[k];
        p.separations[static_cast<std::size_t>(k)] = wm.separations[k];
    }
    if (n > 0)
        p.relativeVelocity = bb->GetLinearVelocityFromWorldPoint(wm.points[0]) -
                             ba->GetLinearVelocityFromWorldPoint(wm.points[0]);
}

void World::CaptureManualBegin(Pair& p, b2Fixture* fa, b2Fixture* fb, bool flipped) {
    if (flipped) std::swap(fa, fb);
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    p.relativeVelocity = bb->GetLinearVelocity() - ba->GetLinearVelocity();
    p.pointCount = 0;
    p.normal.SetZero();
    if (p.trigger) return;
    b2WorldManifold wm;
    int n = std::min(CollideFixtures(fa, fb, wm), 2);
    p.pointCount = n;
    p.normal = wm.normal;
    for (int k = 0; k < n; ++k) {
        p.points[static_cast<std::size_t>(k)] = wm.points[k];
        p.separations[static_cast<std::size_t>(k)] = wm.separations[k];
    }
}

void World::BeginContact(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    std::uint32_t i = GetOrCreatePair(*ca, *cb);
    Pair& p = _pairs[i];
    if (p.solverContacts++ == 0 && !p.reported) CaptureBegin(p, contact, ca != p.a);
}

void World::EndContact(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    std::uint32_t i = _pairIndex.Find(PairKey(*ca, *cb));
    if (i != PairTable::Missing && _pairs[i].solverContacts > 0) --_pairs[i].solverContacts;
}

bool World::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    if (!a || !b || a == b) return false;
    return PairAllowed(*a, *b);
}

bool World::WantsStay(const Pair& p) {
    const std::uint8_t hook = p.trigger ? Component::TriggerStayHook : Component::ContactStayHook;
    return ((p.a->_wantedHooks | p.b->_wantedHooks) & hook) != 0;
}

Component::Hook World::HookOf(Event::Type type, bool trigger) {
    switch (type) {
        case Event::Type::Enter:
            return trigger ? Component::TriggerEnterHook : Component::ContactEnterHook;
        case Event::Type::Stay:
            return trigger ? Component::TriggerStayHook : Component::ContactStayHook;
        case Event::Type::Exit:
            break;
    }
    return trigger ? Component::TriggerExitHook : Component::ContactExitHook;
}

bool World::RefreshReceivers(Collider& c) {
    Entity& e = c.GetEntity();
    Entity* be = c._body ? &c._body->GetEntity() : nullptr;
    if (be == &e) be = nullptr;
    std::uint64_t s1 = e.ComponentsStamp(), s2 = be ? be->ComponentsStamp() : 0;
    const std::uint64_t hooks = Component::DefaultHooksStamp();
    if (s1 == c._receiverStamp && s2 == c._bodyReceiverStamp && hooks == c._hooksStamp) return c._hasReceivers;
    // Receivers are the components that may want a callback: physics components and classes known to
    // leave every callback at the default take none.
    auto wanted = [](const Entity& entity) {
        std::uint8_t w = 0;
        for (const auto& comp : entity.Components())
            if (!dynamic_cast<const PhysicsComponent*>(comp.get())) {
                comp->LearnDefaultHooks();
                w |= comp->WantedHooks();
            }
        return w;
    };
    c._wantedHooks = static_cast<std::uint8_t>(wanted(e) | (be ? wanted(*be) : 0));
    c._hasReceivers = c._wantedHooks != 0;
    c._receiverStamp = s1;
    c._bodyReceiverStamp = s2;
    c._hooksStamp = hooks;
    return c._hasReceivers;
}

// ---------------------------------------------------------------------------------------------- stepping

Vec2 World::ShapeScale(const Transform& t) {
    return t.LossyScale().XY();
}

float World::ZAngleRad(const Transform& t) {
    return t.Rotation().EulerAngles().z * Deg2Rad;
}

void World::SyncTransforms() {
    for (BodyRecord& rec : _bodies) {
        Transform& t = *rec.transform;
        std::uint64_t ps = t.PoseStamp();
        if (ps == rec.poseStamp) continue;
        bool scaled = t.ScaleStamp() != rec.scaleStamp;
        rec.poseStamp = ps;
        rec.scaleStamp = t.ScaleStamp();
        b2Vec2 p = ToB2(t.Position().XY());
        float a = NearestAngle(rec.b2->GetAngle(), ZAngleRad(t));
        if (p != rec.lastPosition || a != rec.lastAngle) {
            rec.b2->SetTransform(p, a);
            if (rec.b2->GetType() != b2_staticBody) rec.b2->SetAwake(true);
            rec.lastPosition = p;
            rec.lastAngle = a;
        }
        if (scaled) {
            Body* body = rec.body;
            for (Collider* c : body->_colliders)
                if (&c->GetEntity() == &body->GetEntity()) MarkShapeDirty(*c);
            for (Joint* j : _joints)
                if (j->_builtOwn == body || j->_builtConnected == body) MarkJointDirty(*j);
        }
    }
    for (Collider* c : _loose) {
        Transform& t = c->GetTransform();
        std::uint64_t ps = t.PoseStamp();
        if (ps == c->_poseStamp) continue;
        bool scaled = t.ScaleStamp() != c->_scaleStamp;
        c->_poseStamp = ps;
        c->_scaleStamp = t.ScaleStamp();
        if (scaled) {
            MarkAttachDirty(*c);  // re-parenting raises the scale stamp too
            MarkShapeDirty(*c);
        }
        if (c->_ownsB2Body) {
            b2Vec2 p = ToB2(t.Position().XY());
            float a = NearestAngle(c->_b2Body->GetAngle(), ZAngleRad(t));
            if (p != c->_b2Body->GetPosition() || a != c->_b2Body->GetAngle()) {
                c->_b2Body->SetTransform(p, a);
                WakeTouching(*c);
            }
        } else if (c->_body) {
            Transform& bt = c->_body->GetTransform();
            float ba = ZAngleRad(bt);
            Vec2 rel = Rotate(t.Position().XY() - bt.Position().XY(), -ba * Rad2Deg);
            float relAngle = ZAngleRad(t) - ba;
            if ((rel - c->_relPosition).LengthSquared() > 1e-12f ||
                std::fabs(relAngle - c->_relAngle) > 1e-6f) {
                c->_relPosition = rel;
                c->_relAngle = relAngle;
                MarkShapeDirty(*c);
            }
        }
    }
}

void World::Sync() {
    if (_stepping) return;
    if (Transform::LatestStamp() != _syncedStamp) SyncTransforms();
    for (std::size_t k = 0; k < _dirty.size(); ++k) {
        auto [slot, gen] = _dirty[k];
        const ColliderSlot& s = _slots[static_cast<std::size_t>(slot)];
        Collider* c = s.collider;
        if (!c || s.gen != gen) continue;
        c->_inDirtyList = false;
        if (c->_attachDirty) {
            c->_attachDirty = false;
            Attach(*c);
        }
        if (c->_shapeDirty || c->_recreate) {
            c->_shapeDirty = false;
            BuildPieces(*c);
            ApplyPieces(*c);
        }
    }
    _dirty.clear();
    for (std::size_t k = 0; k < _massDirty.size(); ++k) ApplyMass(*_massDirty[k]);
    _massDirty.clear();
    if (_jointsDirty) {
        _jointsDirty = false;
        for (std::size_t k = 0; k < _joints.size(); ++k)
            if (_joints[k]->_dirty || !_joints[k]->_b2) BuildJoint(*_joints[k]);
    }
    _syncedStamp = Transform::LatestStamp();
}

void World::RebuildCandidates() {
    _candidates.clear();
    for (auto& s : _slots) {
        Collider* c = s.collider;
        if (!c) continue;
        bool full =
            c->_body && c->_body->bodyType == BodyType::Kinematic && c->_body->useFullKinematicContacts;
        if ((c->isTrigger && IsNonDynamic(*c)) || full) _candidates.push_back(c);
    }
    _candidatesDirty = false;
}

void World::DetectManualPairs() {
    if (_candidatesDirty) RebuildCandidates();
    for (Collider* c : _candidates) {
        for (b2Fixture* f : c->_fixtures) {
            auto query = MakeQuery([&](b2Fixture* g) {
                Collider* o = ColliderOf(g);
                if (!o || o == c || !IsNonDynamic(*o) || !ManualRule(*c, *o) || !PairAllowed(*c, *o))
                    return true;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                                   g->GetBody()->GetTransform()))
                    return true;
                Pair& p = _pairs[GetOrCreatePair(*c, *o)];
                if (p.manualStep != _step) {
                    if (!p.reported) CaptureManualBegin(p, f, g, c != p.a);
                    p.manualStep = _step;
                }
                return true;
            });
            _b2.QueryAABB(&query, f->GetAABB(0));
        }
    }
}

void World::WriteBack() {
    for (BodyRecord& rec : _bodies) {
        b2Body* b = rec.b2;
        // Not only awake bodies: the step that puts a body to sleep still moves it.
        if (b->GetType() == b2_staticBody) continue;
        const b2Vec2& p = b->GetPosition();
        float a = b->GetAngle();
        if (p == rec.lastPosition && a == rec.lastAngle) continue;
        Transform& t = *rec.transform;
        if (t.PoseStamp() != rec.poseStamp)
            continue;  // moved along with a parent: pushed before the next step
        Vec3 wp = t.Position();
        Quat wr = t.Rotation();
        if (a != rec.lastAngle) {
            // Turn about the object's own z by the solver's change of angle: tilt about x and y stays.
            float h = (a - rec.lastAngle) * 0.5f;
            wr = wr * Quat{0, 0, std::sin(h), std::cos(h)};
        }
        t.SetWorldPoseSilently({p.x, p.y, wp.z}, wr);
        rec.lastPosition = p;
        rec.lastAngle = a;
    }
}

void World::CollectEvents() {
    if (Entity::LatestComponentsStamp() != _receiversStamp || Component::DefaultHooksStamp() != _hooksStamp) {
        _receiversStamp = Entity::LatestComponentsStamp();
        _hooksStamp = Component::DefaultHooksStamp();
        for (auto& s : _slots)
            if (s.collider) RefreshReceivers(*s.collider);
        for (Pair& p : _pairs)
            if (p.alive) p.receivers = p.a->_hasReceivers || p.b->_hasReceivers;
    }
    for (std::uint32_t i = 0; i < _pairs.size(); ++i) {
        Pair& p = _pairs[i];
        if (!p.alive) continue;
        bool touching = p.solverContacts > 0 || p.manualStep == _step;
        if (touching) {
            if (!p.reported) {
                p.reported = true;
                if (p.receivers)
                    _events.push_back({Event::Type::Enter, p.trigger, i, p.gen, {}, {}});
                else
                    p.delivered = true;
            } else if (p.delivered && WantsStay(p)) {
                _events.push_back({Event::Type::Stay, p.trigger, i, p.gen, {}, {}});
            }
        } else {
            if (p.reported && p.delivered && p.receivers) EmitExit(p, _events);
            FreePair(i);
        }
    }
}

void World::Simulate(float dt) {
    if (_stepping || _dispatching) {
        Log::Error("Physics2D.Simulate called from inside a physics callback; ignored");
        return;
    }
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    Sync();
    ++_step;
    _savedVelocities.clear();
    if (dt > 0 && !_moves.empty()) {
        for (Body* body : _moves) {
            b2Body* b = body->_b2;
            body->_inMoveList = false;
            if (!b) continue;
            _savedVelocities.push_back({body, b->GetLinearVelocity(), b->GetAngularVelocity()});
            if (body->_movePosition)
                b->SetLinearVelocity(ToB2((*body->_movePosition - FromB2(b->GetPosition())) / dt));
            if (body->_moveRotation) {
                float target = NearestAngle(b->GetAngle(), *body->_moveRotation * Deg2Rad);
                b->SetAngularVelocity((target - b->GetAngle()) / dt);
            }
            b->SetAwake(true);
            body->_movePosition.reset();
            body->_moveRotation.reset();
        }
        _moves.clear();
    }
    _stepping = true;
    _b2.Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
    _stepping = false;
    for (const auto& s : _savedVelocities) {
        s.body->_b2->SetLinearVelocity(s.v);
        s.body->_b2->SetAngularVelocity(s.w);
    }
    _savedVelocities.clear();
    DetectManualPairs();
    WriteBack();
    CollectEvents();
    Dispatch();
}

// ---------------------------------------------------------------------------------------------- delivery

bool World::Guard::Ok() const {
    if (refSelf) return refSelf->Get() && refOther->Get();
    const auto& s1 = world->_slots[static_cast<std::size_t>(slotSelf)];
    const auto& s2 = world->_slots[static_cast<std::size_t>(slotOther)];
    return s1.collider == self && s1.gen == genSelf && s2.collider == other && s2.gen == genOther;
}

void World::DeliverExit(const Event& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) return;
    Guard g1{this, &e.a, &e.b, a, b, 0, 0, 0, 0};
    Deliver(e.type, e.trigger, *a, *b, nullptr, true, g1);
    if (!(a = e.a.Get()) || !(b = e.b.Get())) return;
    Guard g2{this, &e.b, &e.a, b, a, 0, 0, 0, 0};
    Deliver(e.type, e.trigger, *b, *a, nullptr, false, g2);
}

void World::Dispatch() {
    if (_dispatching) return;
    _dispatching = true;
    for (std::size_t i = 0; i < _events.size(); ++i) {
        Event e = _events[i];
        if (e.type == Event::Type::Exit) {
            DeliverExit(e);
            continue;
        }
        Pair& p = _pairs[e.pair];
        if (!p.alive || p.gen != e.pairGen) continue;
        if (e.type == Event::Type::Stay && !p.delivered) continue;
        if (e.type == Event::Type::Enter) p.delivered = true;
        Collider* a = p.a;
        Collider* b = p.b;
        Pair begin;
        if (e.type == Event::Type::Enter) begin = p;
        const Pair* bp = e.type == Event::Type::Enter ? &begin : nullptr;
        int sa = a->_slot, sb = b->_slot;
        std::uint32_t ga = _slots[static_cast<std::size_t>(sa)].gen,
                      gb = _slots[static_cast<std::size_t>(sb)].gen;
        Guard g1{this, nullptr, nullptr, a, b, sa, ga, sb, gb};
        Deliver(e.type, e.trigger, *a, *b, bp, true, g1);
        if (!g1.Ok()) continue;
        Guard g2{this, nullptr, nullptr, b, a, sb, gb, sa, ga};
        Deliver(e.type, e.trigger, *b, *a, bp, false, g2);
    }
    _events.clear();
    _dispatching = false;
}

void World::FillCollision(Collision& col, Collider& self, Collider& other, const Pair* begin,
                          bool selfIsA) const {
    col._self = &self;
    col._other = &other;
    col._world = this;
    if (!begin) return;
    float sign = selfIsA ? -1.f : 1.f;  // stored normal points from a into b
    Vec2 n = FromB2(begin->normal) * sign;
    col._count = begin->pointCount;
    for (int k = 0; k < begin->pointCount; ++k)
        col._points[static_cast<std::size_t>(k)] = {FromB2(begin->points[static_cast<std::size_t>(k)]), n,
                                                    begin->separations[static_cast<std::size_t>(k)], &self,
                                                    &other};
    col._resolved = true;
    col._relativeVelocity = FromB2(begin->relativeVelocity) * (selfIsA ? 1.f : -1.f);
    col._velocityResolved = true;
}

void World::Deliver(Event::Type type, bool trigger, Collider& self, Collider& other, const Pair* begin,
                    bool selfIsA, const Guard& guard) {
    Collision col;
    if (!trigger) {
        FillCollision(col, self, other, begin, selfIsA);
        if (type == Event::Type::Exit) col._resolved = true;
    }
    Entity& e = self.GetEntity();
    Body* body = self._body;
    Entity* be = body && &body->GetEntity() != &e ? &body->GetEntity() : nullptr;
    DeliverTo(e, type, trigger, other, col, guard);
    if (be && guard.Ok() && self._body == body) DeliverTo(*be, type, trigger, other, col, guard);
}

void World::DeliverTo(Entity& e, Event::Type type, bool trigger, Collider& other, const Collision& col,
                      const Guard& guard) {
    if (e.PendingDestroy() || !e.ActiveInHierarchy()) return;
    const auto& comps = e.Components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->PendingDestroy() || !c->Created() || !c->MayWant(HookOf(type, trigger))) continue;
        std::uint64_t removals = _removals;
        ++_callbacks;
        static constexpr const char* HookNames[2][3] = {{"OnContactEnter", "OnContactStay", "OnContactExit"},
                                                        {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
        RunHook(*c, HookNames[trigger ? 1 : 0][static_cast<int>(type)], [&] {
            if (trigger) {
                switch (type) {
                    case Event::Type::Enter:
                        c->OnTriggerEnter(other);
                        break;
                    case Event::Type::Stay:
                        c->OnTriggerStay(other);
                        break;
                    case Event::Type::Exit:
                        c->OnTriggerExit(other);
                        break;
                }
            } else {
                switch (type) {
                    case Event::Type::Enter:
                        c->OnContactEnter(col);
                        break;
                    case Event::Type::Stay:
                        c->OnContactStay(col);
                        break;
                    case Event::Type::Exit:
                        c->OnContactExit(col);
                        break;
                }
            }
        });
        // Something left the world: the entity or the other side may be gone.
        if (removals != _removals && !guard.Ok()) return;
        if (e.PendingDestroy() || !e.ActiveInHierarchy()) return;
    }
}

int World::AppendSolverContacts(const Collider& self, const Collider* only, std::span<ContactPoint> out) const {
    int n = 0;
    const int cap = static_cast<int>(out.size());
    if (!self._b2Body) return 0;
    for (b2ContactEdge* ce = self._b2Body->GetContactList(); ce && n < cap; ce = ce->next) {
        b2Contact* k = ce->contact;
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        Collider* ca = ColliderOf(fa);
        Collider* cb = ColliderOf(fb);
        const bool selfA = ca == &self;
        if (!selfA && cb != &self) continue;
        Collider* other = selfA ? cb : ca;
        if (only && other != only) continue;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        Vec2 nrm = FromB2(selfA ? -wm.normal : wm.normal);
        for (int j = 0; j < k->GetManifold()->pointCount && n < cap; ++j)
            out[static_cast<std::size_t>(n++)] = {FromB2(wm.points[j]), nrm, wm.separations[j],
                                                  const_cast<Collider*>(&self), other};
    }
    return n;
}

int World::FillPairContacts(const Collider& self, const Collider& other, std::span<ContactPoint> out) const {
    int n = AppendSolverContacts(self, &other, out);
    const int cap = static_cast<int>(out.size());
    std::uint32_t pi = FindPair(self, other);
    if (pi != Pair::None) {
        const Pair& p = _pairs[pi];
        if (p.solverContacts == 0 && p.manualStep == _step && !p.trigger) {
            for (b2Fixture* fs : self._fixtures)
                for (b2Fixture* fo : other._fixtures) {
                    b2WorldManifold wm;
                    int pc = CollideFixtures(fs, fo, wm);
                    for (int j = 0; j < pc && n < cap; ++j)
                        out[static_cast<std::size_t>(n++)] = {FromB2(wm.points[j]), FromB2(-wm.normal),
                                                              wm.separations[j], const_cast<Collider*>(&self),
                                                              const_cast<Collider*>(&other)};
                }
        }
    }
    return n;
}

Vec2 World::RelativeVelocity(const Collider& self, const Collider& other) const {
    Vec2 vs = self._b2Body ? FromB2(self._b2Body->GetLinearVelocity()) : Vec2{};
    Vec2 vo = other._b2Body ? FromB2(other._b2Body->GetLinearVelocity()) : Vec2{};
    return vo - vs;
}

int World::GetContacts(const Collider& c, std::span<ContactPoint> out) const {
    int n = AppendSolverContacts(c, nullptr, out);
    const int cap = static_cast<int>(out.size());
    for (std::uint32_t i = c._firstPair; i != Pair::None && n < cap;) {
        const Pair& p = _pairs[i];
        const Collider* other = p.a == &c ? p.b : p.a;
        if (p.solverContacts == 0 && p.manualStep == _step && !p.trigger)
            n += FillPairContacts(c, *other, out.subspan(static_cast<std::size_t>(n)));
        i = p.a == &c ? p.nextA : p.nextB;
    }
    return n;
}

int World::GetContacts(const Body& body, std::span<ContactPoint> out) const {
    int n = 0;
    for (const Collider* c : body._colliders) {
        if (n >= static_cast<int>(out.size())) break;
        n += GetContacts(*c, out.subspan(static_cast<std::size_t>(n)));
    }
    return n;
}

bool World::IsTouching(const Collider& a, const Collider& b) const {
    std::uint32_t i = FindPair(a, b);
    if (i == Pair::None) return false;
    const Pair& p = _pairs[i];
    return p.reported || p.solverContacts > 0 || p.manualStep == _step;
}

// ---------------------------------------------------------------------------------------------- ignoring

void World::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    if (a._id == 0) a._id = _nextColliderId++;
    if (b._id == 0) b._id = _nextColliderId++;
    std::uint64_t key = PairKey(a, b);
    if (ignore) {
        if (!_ignored.insert(key).second) return;
        ++a._ignoreCount;
        ++b._ignoreCount;
        std::uint32_t i = _pairIndex.Find(key);
        if (i != PairTable::Missing) {
            Pair& p = _pairs[i];
            if (p.reported && p.delivered) EmitExit(p, _events);
            FreePair(i);
        }
    } else {
        if (!_ignored.erase(key)) return;
        --a._ignoreCount;
        --b._ignoreCount;
    }
    // Rebuilt pieces drop (or find again) the solver's contacts for the pair.
    if (a._slot >= 0) {
        a._recreate = true;
        PushDirty(a);
    }
    FlushIfIdle();
}

bool World::IsIgnoring(const Collider& a, const Collider& b) const {
    if (a._id == 0 || b._id == 0) return false;
    return _ignored.count(PairKey(a, b)) != 0;
}

// ---------------------------------------------------------------------------------------------- queries

namespace {
bool Accepts(const Collider& c, const b2Fixture* f, LayerMask mask, bool triggers, int layer) {
    (void)c;
    if (!((mask >> layer) & 1u)) return false;
    return triggers || !f->IsSensor();
}
}  // namespace

int World::OverlapCircle(Vec2 center, float radius, std::span<Collider*> out, LayerMask mask, bool triggers) {
    Sync();
    b2CircleShape shape;
    shape.m_p = ToB2(center);
    shape.m_radius = std::isfinite(radius) ? std::max(radius, 0.f) : 0.f;
    b2Transform identity;
    identity.SetIdentity();
    _queryColliders.clear();
    std::uint32_t stamp = ++_queryStamp;
    auto query = MakeQuery([&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (!c || c->_queryStamp == stamp || !Accepts(*c, f, mask, triggers, c->_layer)) return true;
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) {
            c->_queryStamp = stamp;
            _queryColliders.push_back(c);
        }
        return true;
    });
    _b2.QueryAABB(&query, BoxAround(center, shape.m_radius));
    std::sort(_queryColliders.begin(), _queryColliders.end(),
              [](const Collider* x, const Collider* y) { return x->_id < y->_id; });
    std::size_t n = std::min(out.size(), _queryColliders.size());
    std::copy_n(_queryColliders.begin(), n, out.begin());
    return static_cast<int>(n);
}

int World::OverlapCollider(const Collider& self, std::span<Collider*> out, LayerMask mask, bool triggers) {
    Sync();
    _queryColliders.clear();
    std::uint32_t stamp = ++_queryStamp;
    for (b2Fixture* f : self._fixtures) {
        auto query = MakeQuery([&](b2Fixture* g) {
            Collider* c = ColliderOf(g);
            if (!c || c == &self || c->_queryStamp == stamp || !Accepts(*c, g, mask, triggers, c->_layer))
                return true;
            if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                              g->GetBody()->GetTransform())) {
                c->_queryStamp = stamp;
                _queryColliders.push_back(c);
            }
            return true;
        });
        _b2.QueryAABB(&query, f->GetAABB(0));
    }
    std::sort(_queryColliders.begin(), _queryColliders.end(),
              [](const Collider* x, const Collider* y) { return x->_id < y->_id; });
    std::size_t n = std::min(out.size(), _queryColliders.size());
    std::copy_n(_queryColliders.begin(), n, out.begin());
    return static_cast<int>(n);
}

int World::OverlapPoint(Vec2 point, std::span<Collider*> out, LayerMask mask, bool triggers) {
    Sync();
    _queryColliders.clear();
    std::uint32_t stamp = ++_queryStamp;
    b2Vec2 p = ToB2(point);
    auto query = MakeQuery([&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (!c || c->_queryStamp == stamp || !Accepts(*c, f, mask, triggers, c->_layer)) return true;
        if (f->TestPoint(p)) {
            c->_queryStamp = stamp;
            _queryColliders.push_back(c);
        }
        return true;
    });
    _b2.QueryAABB(&query, BoxAround(point, 1e-4f));
    std::sort(_queryColliders.begin(), _queryColliders.end(),
              [](const Collider* x, const Collider* y) { return x->_id < y->_id; });
    std::size_t n = std::min(out.size(), _queryColliders.size());
    std::copy_n(_queryColliders.begin(), n, out.begin());
    return static_cast<int>(n);
}

bool World::ColliderContainsPoint(const Collider& c, Vec2 point) {
    Sync();
    for (b2Fixture* f : c._fixtures)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

int World::Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> out, LayerMask mask,
                   bool triggers) {
    Sync();
    _queryHits.clear();
    std::uint32_t stamp = ++_queryStamp;
    Vec2 d = direction.Normalized();
    float length = std::isfinite(distance) ? std::clamp(distance, 0.f, 1e5f) : 1e5f;
    if (d.LengthSquared() > 0 && length > 0) {
        b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + d * length);
        auto ray = MakeRay([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            Collider* c = ColliderOf(f);
            if (!c || !Accepts(*c, f, mask, triggers, c->_layer)) return -1.f;
            float dist = fraction * length;
            if (c->_queryStamp == stamp) {
                RaycastHit& h = _queryHits[static_cast<std::size_t>(c->_queryIndex)];
                if (dist < h.distance) h = {c, FromB2(point), FromB2(normal), dist, fraction};
            } else {
                c->_queryStamp = stamp;
                c->_queryIndex = static_cast<int>(_queryHits.size());
                _queryHits.push_back({c, FromB2(point), FromB2(normal), dist, fraction});
            }
            return 1.f;
        });
        _b2.RayCast(&ray, p1, p2);
    }
    // The solver never reports a shape that holds the origin: such a collider is hit at distance 0.
    b2Vec2 o = ToB2(origin);
    auto inside = MakeQuery([&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (!c || !Accepts(*c, f, mask, triggers, c->_layer) || !f->TestPoint(o)) return true;
        RaycastHit hit{c, origin, -d, 0.f, 0.f};
        if (c->_queryStamp == stamp) {
            _queryHits[static_cast<std::size_t>(c->_queryIndex)] = hit;
        } else {
            c->_queryStamp = stamp;
            c->_queryIndex = static_cast<int>(_queryHits.size());
            _queryHits.push_back(hit);
        }
        return true;
    });
    _b2.QueryAABB(&inside, BoxAround(origin, 1e-4f));
    std::sort(_queryHits.begin(), _queryHits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance < y.distance || (x.distance == y.distance && x.collider->_id < y.collider->_id);
    });
    std::size_t n = std::min(out.size(), _queryHits.size());
    std::copy_n(_queryHits.begin(), n, out.begin());
    return static_cast<int>(n);
}

}  // namespace eng::phys
