/*
 * Answers questions about the simulated world: which contact points a collider or body has,
 * whether two colliders touch, and what a circle, collider, point or ray meets. Contact points
 * come from the solver's contact list or, for touching pairs that have no solver contact, from a
 * fresh fixture-against-fixture test. The circle, collider, point and ray queries call Sync first
 * so that pending changes count, gather hits through the solver's broad phase, sort them and copy
 * what fits into the caller's span. They share scratch vectors and a stamp counter, so one query
 * must finish before the next begins.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/SolverUtil.h"
#include "engine/physics/World.h"

namespace eng::phys {

// Walks the solver body's contact list and writes at most out.size() points, returning how many. A
// null `only` accepts contacts with any other collider. A collider without a record or solver body
// yields 0.
int World::AppendSolverContacts(const Collider& self, const Collider* only,
                                std::span<ContactPoint> out) const {
    int n = 0;
    const int cap = static_cast<int>(out.size());
    const ColliderRecord* r = RecordOf(self);
    if (!r || !r->solverBody) return 0;
    // The list belongs to the solver body, which several colliders can share, so each contact
    // still has to be matched against self below.
    for (b2ContactEdge* ce = r->solverBody->GetContactList(); ce && n < cap; ce = ce->next) {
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
        // The solver's normal runs from fixture A to fixture B. Flipping it when self is A makes
        // the stored normal point from the other collider towards self: a box that is A and rests
        // on a floor has normal (0, -1) and gets (0, 1).
        Vec2 nrm = FromB2(selfA ? -wm.normal : wm.normal);
        for (int j = 0; j < k->GetManifold()->pointCount && n < cap; ++j)
            out[static_cast<std::size_t>(n++)] = {FromB2(wm.points[j]), nrm, wm.separations[j],
                                                  const_cast<Collider*>(&self), other};
    }
    return n;
}

// Takes the solver's points first and computes points itself only for a pair with no solver
// contacts, so no point is written twice.
int World::FillPairContacts(const Collider& self, const Collider& other, std::span<ContactPoint> out) const {
    int n = AppendSolverContacts(self, &other, out);
    const int cap = static_cast<int>(out.size());
    std::uint32_t pi = FindPair(self, other);
    if (pi != Pair::None) {
        const Pair& p = _pairs[pi];
        // manualStep equals _step only if the latest step found the pair touching; an older value
        // is a touch that has ended. Trigger pairs report no points.
        if (p.solverContacts == 0 && p.manualStep == _step && !p.trigger) {
            for (b2Fixture* fs : Rec(self).fixtures)
                for (b2Fixture* fo : Rec(other).fixtures) {
                    b2WorldManifold wm;
                    // Self's fixture goes in first, so the normal runs from self to other and the
                    // negation below gives the same direction as AppendSolverContacts.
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

// Velocity of other as seen from self: with self at (2, 0) and other at (-1, 0) the result is (-3,
// 0). A collider without a solver body counts as resting, and spin is left out.
Vec2 World::RelativeVelocity(const Collider& self, const Collider& other) const {
    auto velocity = [this](const Collider& c) {
        const ColliderRecord* r = RecordOf(c);
        return r && r->solverBody ? FromB2(r->solverBody->GetLinearVelocity()) : Vec2{};
    };
    Vec2 vs = velocity(self);
    Vec2 vo = velocity(other);
    return vo - vs;
}

int World::GetContacts(const Collider& c, std::span<ContactPoint> out) const {
    int n = AppendSolverContacts(c, nullptr, out);
    const int cap = static_cast<int>(out.size());
    const ColliderRecord* r = RecordOf(c);
    // Second pass, for pairs that have no solver contact. Each call gets the span behind the
    // points already written, so n can never pass cap.
    for (std::uint32_t i = r ? r->firstPair : Pair::None; i != Pair::None && n < cap;) {
        const Pair& p = _pairs[i];
        const Collider* other = p.a == &c ? p.b : p.a;
        if (p.solverContacts == 0 && p.manualStep == _step && !p.trigger)
            n += FillPairContacts(c, *other, out.subspan(static_cast<std::size_t>(n)));
        // A pair is linked into the lists of both its colliders, so the link to follow depends on
        // which side c is.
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
    // Unlike GetContacts this counts trigger pairs too, and a pair already reported stays touching
    // until it is freed.
    return p.reported || p.solverContacts > 0 || p.manualStep == _step;
}

// ---------------------------------------------------------------------------------------------- queries

namespace {
bool Accepts(const Collider& c, const b2Fixture* f, LayerMask mask, bool triggers, int layer) {
    (void)c;
    // One bit per layer: layer 3 passes a mask of 8 (binary 1000) and fails a mask of 7.
    if (!((mask >> layer) & 1u)) return false;
    return triggers || !f->IsSensor();
}
}  // namespace

int World::OverlapCircle(Vec2 center, float radius, std::span<Collider*> out, LayerMask mask, bool triggers) {
    Sync();
    b2CircleShape shape;
    shape.m_p = ToB2(center);
    // A negative, infinite or NaN radius becomes 0, which turns the query into a test of the
    // centre point.
    shape.m_radius = std::isfinite(radius) ? std::max(radius, 0.f) : 0.f;
    b2Transform identity;
    identity.SetIdentity();
    _queryColliders.clear();
    // A new stamp makes the marks of earlier queries stale at once, without a pass over the
    // records to clear them.
    std::uint32_t stamp = ++_queryStamp;
    auto query = MakeQuery([&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (!c || Rec(*c).queryStamp == stamp || !Accepts(*c, f, mask, triggers, Rec(*c).layer)) return true;
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) {
            // Marked only after a real overlap, so a piece that misses does not hide another piece
            // of the same collider that hits.
            Rec(*c).queryStamp = stamp;
            _queryColliders.push_back(c);
        }
        return true;
    });
    _b2.QueryAABB(&query, BoxAround(center, shape.m_radius));
    // The broad phase reports in no useful order. Sorting by id before the copy makes the result
    // repeatable, and a span that is too small keeps the lowest ids.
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
    // An lvalue of the same type as the record's vector lets the conditional below bind to it
    // directly instead of copying the fixture list.
    static const std::vector<b2Fixture*> None;
    const ColliderRecord* selfRecord = RecordOf(self);
    // The stamp is taken once for all of self's pieces, so a collider that overlaps several of
    // them is still listed once.
    for (b2Fixture* f : selfRecord ? selfRecord->fixtures : None) {
        auto query = MakeQuery([&](b2Fixture* g) {
            Collider* c = ColliderOf(g);
            if (!c || c == &self || Rec(*c).queryStamp == stamp ||
                !Accepts(*c, g, mask, triggers, Rec(*c).layer))
                return true;
            if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                              g->GetBody()->GetTransform())) {
                Rec(*c).queryStamp = stamp;
                _queryColliders.push_back(c);
            }
            return true;
        });
        // The solver keeps this box somewhat larger than the shape, which is why the exact overlap
        // test above has the last word.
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
        if (!c || Rec(*c).queryStamp == stamp || !Accepts(*c, f, mask, triggers, Rec(*c).layer)) return true;
        if (f->TestPoint(p)) {
            Rec(*c).queryStamp = stamp;
            _queryColliders.push_back(c);
        }
        return true;
    });
    // The broad phase takes a box, not a point, so a tiny one picks the candidates and TestPoint
    // decides.
    _b2.QueryAABB(&query, BoxAround(point, 1e-4f));
    std::sort(_queryColliders.begin(), _queryColliders.end(),
              [](const Collider* x, const Collider* y) { return x->_id < y->_id; });
    std::size_t n = std::min(out.size(), _queryColliders.size());
    std::copy_n(_queryColliders.begin(), n, out.begin());
    return static_cast<int>(n);
}

bool World::ColliderContainsPoint(const Collider& c, Vec2 point) {
    Sync();
    const ColliderRecord* r = RecordOf(c);
    if (!r) return false;
    for (b2Fixture* f : r->fixtures)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

int World::Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> out, LayerMask mask,
                   bool triggers) {
    Sync();
    _queryHits.clear();
    std::uint32_t stamp = ++_queryStamp;
    Vec2 d = direction.Normalized();
    // The solver needs a finite end point, so an infinite or NaN distance becomes 100000 and
    // longer ones are cut to it. A negative distance becomes 0, which skips the ray and leaves
    // only the test at the origin.
    float length = std::isfinite(distance) ? std::clamp(distance, 0.f, 1e5f) : 1e5f;
    if (d.LengthSquared() > 0 && length > 0) {
        b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + d * length);
        auto ray = MakeRay([&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            Collider* c = ColliderOf(f);
            // Returning -1 tells the solver to ignore this fixture and carry on with the ray
            // unchanged.
            if (!c || !Accepts(*c, f, mask, triggers, Rec(*c).layer)) return -1.f;
            float dist = fraction * length;
            if (Rec(*c).queryStamp == stamp) {
                RaycastHit& h = _queryHits[static_cast<std::size_t>(Rec(*c).queryIndex)];
                // A collider made of several pieces keeps one hit, the nearest: pieces at 4 and
                // then 2.5 leave 2.5, whatever order they arrive in.
                if (dist < h.distance) h = {c, FromB2(point), FromB2(normal), dist, fraction};
            } else {
                Rec(*c).queryStamp = stamp;
                Rec(*c).queryIndex = static_cast<int>(_queryHits.size());
                _queryHits.push_back({c, FromB2(point), FromB2(normal), dist, fraction});
            }
            // Returning 1 keeps the ray at full length so that farther colliders are found too;
            // returning the fraction would cut them off.
            return 1.f;
        });
        _b2.RayCast(&ray, p1, p2);
    }
    // The solver never reports a shape that holds the origin: such a collider is hit at distance 0.
    b2Vec2 o = ToB2(origin);
    auto inside = MakeQuery([&](b2Fixture* f) {
        Collider* c = ColliderOf(f);
        if (!c || !Accepts(*c, f, mask, triggers, Rec(*c).layer) || !f->TestPoint(o)) return true;
        // There is no surface point here, so the normal faces back along the ray; it is zero when
        // the direction is zero.
        RaycastHit hit{c, origin, -d, 0.f, 0.f};
        if (Rec(*c).queryStamp == stamp) {
            // Replaces a farther hit without comparing, since nothing is nearer than 0.
            _queryHits[static_cast<std::size_t>(Rec(*c).queryIndex)] = hit;
        } else {
            Rec(*c).queryStamp = stamp;
            Rec(*c).queryIndex = static_cast<int>(_queryHits.size());
            _queryHits.push_back(hit);
        }
        return true;
    });
    _b2.QueryAABB(&inside, BoxAround(origin, 1e-4f));
    std::sort(_queryHits.begin(), _queryHits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        // Colliders at equal distance, such as several around the origin, are ordered by id to
        // keep the result repeatable.
        return x.distance < y.distance || (x.distance == y.distance && x.collider->_id < y.collider->_id);
    });
    std::size_t n = std::min(out.size(), _queryHits.size());
    std::copy_n(_queryHits.begin(), n, out.begin());
    return static_cast<int>(n);
}

}  // namespace eng::phys
