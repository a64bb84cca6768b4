/*
 * Keeps a collider's fixtures in the solver in step with its shape. BuildPieces has the collider
 * write its pieces into the shared _pieces buffer, in the frame of the body that carries it, and
 * ApplyPieces then matches that buffer to the existing fixtures by index. The two must run back to
 * back for the same collider, since the next build overwrites the buffer. Changed pieces wake the
 * bodies around them and mark the mass for an update, and the SayGoodbye callbacks drop links to
 * objects the solver destroys by itself.
 */
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/World.h"

namespace eng::phys {
namespace {

constexpr float DefaultFriction = 0.4f;

}  // namespace

void World::ColliderFrame(Collider& c, Vec2& position, float& angle, Vec2& scale) const {
    const ColliderRecord& r = Rec(c);
    scale = ShapeScale(c.GetTransform());
    // A body on another entity needs the collider's stored offset; on the same entity both frames
    // coincide and the offset is zero.
    if (r.body && &r.body->GetEntity() != &c.GetEntity()) {
        position = r.relPosition;
        angle = r.relAngle;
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
    ColliderRecord& r = Rec(c);
    // All three shapes live outside the switch because def.shape points at one of them until
    // CreateFixture clones it.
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
            // A polygon piece must have at most b2_maxPolygonVertices points, the size of this
            // array.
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
    // Zero density keeps triggers from adding to the mass the solver computes from fixtures.
    def.density = c.isTrigger ? 0.f : 1.f;
    def.friction = r.body ? r.body->friction : DefaultFriction;
    def.restitution = r.body ? r.body->bounciness : 0.f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    return r.solverBody->CreateFixture(&def);
}

void World::DestroyFixtures(Collider& c) {
    ColliderRecord& r = Rec(c);
    if (r.fixtures.empty()) return;
    // Must come before the fixtures go: a sleeping body that rested on them would otherwise hang
    // in the air.
    WakeTouching(c);
    for (b2Fixture* f : r.fixtures) r.solverBody->DestroyFixture(f);
    r.fixtures.clear();
}

void World::WakeTouching(Collider& c) {
    ColliderRecord& r = Rec(c);
    if (r.solverBody && r.solverBody->GetType() != b2_staticBody) r.solverBody->SetAwake(true);
    // Walks the collider's own pair list, in which it may be side a of one pair and side b of the
    // next; NextOf picks the matching link.
    for (std::uint32_t i = r.firstPair; i != Pair::None;) {
        Pair& p = _pairs[i];
        Collider* other = p.a == &c ? p.b : p.a;
        b2Body* ob = Rec(*other).solverBody;
        if (ob && ob->GetType() != b2_staticBody) ob->SetAwake(true);
        i = NextOf(p, &c);
    }
}

void World::ApplyPieces(Collider& c) {
    ColliderRecord& r = Rec(c);
    if (!r.solverBody) return;
    // Dropping the fixtures first leaves m at 0, so every piece is created anew below and the
    // solver looks for its contacts afresh.
    if (r.recreate) {
        DestroyFixtures(c);
        r.recreate = false;
    }
    const std::size_t n = _pieces.size(), m = r.fixtures.size();
    bool inPlace = false, changed = false;
    // Pieces and fixtures share an index. With 3 pieces and 2 fixtures, two are reshaped or
    // replaced here and the third is appended below; with 1 piece and 2 fixtures, the second
    // fixture is destroyed.
    for (std::size_t i = 0; i < std::min(n, m); ++i) {
        const ShapePiece& piece = _pieces[i];
        b2Fixture* f = r.fixtures[i];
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
                    // Set computes the hull, normals and centroid again, which writing the
                    // vertices alone would leave stale.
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
            r.solverBody->DestroyFixture(f);
            // Stored at the same index, so fixture i still belongs to piece i.
            r.fixtures[i] = CreateFixture(c, piece);
        }
        changed = true;
    }
    if (m > n) {
        if (!changed) WakeTouching(c);
        for (std::size_t i = n; i < m; ++i) r.solverBody->DestroyFixture(r.fixtures[i]);
        r.fixtures.resize(n);
        changed = true;
    }
    for (std::size_t i = m; i < n; ++i) {
        r.fixtures.push_back(CreateFixture(c, _pieces[i]));
        changed = true;
    }
    // The solver isn't told of a shape edited directly; setting the body's own transform again
    // makes it recompute the boxes of all its fixtures.
    if (inPlace) {
        // Refresh the broad-phase boxes of the reshaped pieces.
        r.solverBody->SetTransform(r.solverBody->GetPosition(), r.solverBody->GetAngle());
    }
    if (changed) {
        // Needed for runs that only reshaped or appended pieces, which have woken nothing so far.
        WakeTouching(c);
        if (r.body) MarkMassDirty(*r.body);
    }
}

// Box2D calls this for joints it destroys along with one of their bodies, not for an explicit
// DestroyJoint. The component is marked dirty so that it can be built again, unless it already
// holds another solver joint.
void World::SayGoodbye(b2Joint* joint) {
    auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer);
    if (j && j->_b2 == joint) {
        j->_b2 = nullptr;
        j->_dirty = true;
        _jointsDirty = true;
    }
}

// Called when a body's destruction takes its fixtures with it. DestroyFixture doesn't trigger it,
// so the loops above can walk r.fixtures while destroying.
void World::SayGoodbye(b2Fixture* fixture) {
    if (Collider* c = ColliderOf(fixture); c && c->_slot >= 0) {
        auto& list = Rec(*c).fixtures;
        list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
    }
}

}  // namespace eng::phys
