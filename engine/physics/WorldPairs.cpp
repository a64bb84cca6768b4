/*
 * Keeps one Pair for two colliders however many of their pieces touch, and answers the solver's
 * contact callbacks. The solver's begin and end calls count contacts on the pair, and the first
 * one captures the points, normal and velocity for the enter event. Each pair sits in the key
 * index and in two linked lists, one per collider, so creating and freeing must update all three.
 * Freed entries are reused under a new generation, which lets holders of an old index notice.
 * Ignoring a collision ends the pair at once and has the fixtures rebuilt.
 */
#include <algorithm>

#include "engine/physics/SolverUtil.h"
#include "engine/physics/World.h"

namespace eng::phys {

// ---------------------------------------------------------------------------------------------- pairs

bool World::PairAllowed(const Collider& a, const Collider& b) const {
    if (!LayersAllow(a, b)) return false;
    // The empty test saves the hash lookup on this often called path.
    return _ignored.empty() || !_ignored.count(PairKey(a, b));
}

// Box2D makes contacts only where at least one body is dynamic, so pairs such as a kinematic body
// and a static trigger need this rule. Two static sides never qualify; otherwise a trigger or a
// kinematic body with full contacts on either side is enough.
bool World::ManualRule(const Collider& a, const Collider& b) const {
    if (IsStaticSide(a) && IsStaticSide(b)) return false;
    if (a.isTrigger || b.isTrigger) return true;
    auto full = [this](const Collider& c) {
        const Body* body = Rec(c).body;
        return body && body->bodyType == BodyType::Kinematic && body->useFullKinematicContacts;
    };
    return full(a) || full(b);
}

std::uint32_t World::FindPair(const Collider& a, const Collider& b) const {
    // Id 0 means that no id has been given yet, so no pair can exist.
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
    // The generation has to survive the reset below, or events for the entry's former pair could
    // match the new one.
    std::uint32_t gen = p.gen;
    p = Pair{};
    p.gen = gen;
    p.alive = true;
    p.key = key;
    // The lower id becomes a, as in PairKey: ids 7 and 3 give the collider with id 3 as a,
    // whichever order the caller used.
    p.a = x._id < y._id ? &x : &y;
    p.b = x._id < y._id ? &y : &x;
    p.trigger = x.isTrigger || y.isTrigger;
    p.receivers = Rec(x).hasReceivers || Rec(y).hasReceivers;
    // The pair goes to the front of both lists. The old first pair may hold this collider on its
    // other side, so its back link is chosen through PrevOf.
    p.nextA = Rec(*p.a).firstPair;
    if (p.nextA != Pair::None) PrevOf(_pairs[p.nextA], p.a) = i;
    Rec(*p.a).firstPair = i;
    p.nextB = Rec(*p.b).firstPair;
    if (p.nextB != Pair::None) PrevOf(_pairs[p.nextB], p.b) = i;
    Rec(*p.b).firstPair = i;
    _pairIndex.Insert(key, i);
    return i;
}

void World::FreePair(std::uint32_t i) {
    Pair& p = _pairs[i];
    // Unlinks from both lists; without a predecessor the pair was the head, so the collider's
    // firstPair moves on.
    for (Collider* c : {p.a, p.b}) {
        std::uint32_t prev = PrevOf(p, c), next = NextOf(p, c);
        if (prev != Pair::None)
            NextOf(_pairs[prev], c) = next;
        else
            Rec(*c).firstPair = next;
        if (next != Pair::None) PrevOf(_pairs[next], c) = prev;
    }
    _pairIndex.Erase(p.key);
    p.alive = false;
    ++p.gen;
    _freePairs.push_back(i);
}

void World::EndPairs(Collider& c, KeepPairs keep, std::vector<Event>& exits) {
    for (std::uint32_t i = Rec(c).firstPair; i != Pair::None;) {
        Pair& p = _pairs[i];
        std::uint32_t next = NextOf(p, &c);
        // None ends every pair of the collider, while Allowed spares those that the layers and the
        // ignore set still permit.
        if (keep == KeepPairs::None || !PairAllowed(*p.a, *p.b)) {
            // An exit goes out only where an enter was delivered, so receivers never see an exit
            // alone.
            if (p.reported && p.delivered) EmitExit(p, exits);
            FreePair(i);
        }
        i = next;
    }
}

void World::EmitExit(Pair& p, std::vector<Event>& out) {
    // Holds Refs instead of the pair index, because callers free the pair straight afterwards.
    out.push_back({Event::Type::Exit, p.trigger, Pair::None, 0, Ref<Collider>(p.a), Ref<Collider>(p.b)});
}

void World::CaptureBegin(Pair& p, b2Contact* contact, bool flipped) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // From here on fa belongs to p.a and fb to p.b, whatever order the solver used.
    if (flipped) std::swap(fa, fb);
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    p.pointCount = 0;
    p.normal.SetZero();
    p.relativeVelocity = bb->GetLinearVelocity() - ba->GetLinearVelocity();
    // Sensors have no manifold, so they keep the plain difference of the bodies' linear
    // velocities.
    if (fa->IsSensor() || fb->IsSensor()) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = std::min(contact->GetManifold()->pointCount, 2);
    p.pointCount = n;
    // The solver's normal runs from its fixture A to B; the flip makes the stored one run from a
    // to b.
    p.normal = flipped ? -wm.normal : wm.normal;
    for (int k = 0; k < n; ++k) {
        p.points[static_cast<std::size_t>(k)] = wm.points[k];
        p.separations[static_cast<std::size_t>(k)] = wm.separations[k];
    }
    // The velocity at the contact point includes spin: a body turning at 2 rad/s adds 1 m/s at a
    // point 0.5 m from its centre.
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
    // The fixtures are already in pair order and CollideFixtures returns a normal from the first
    // to the second, so no flip is needed here.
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
    // With three touching pieces the count reaches 3, but only the first contact captures, and not
    // while the pair is already reported.
    if (p.solverContacts++ == 0 && !p.reported) CaptureBegin(p, contact, ca != p.a);
}

void World::EndContact(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    std::uint32_t i = _pairIndex.Find(PairKey(*ca, *cb));
    // The pair may be gone, or created again with no contacts, before the solver ends the old
    // ones; both cases are ignored.
    if (i != PairTable::Missing && _pairs[i].solverContacts > 0) --_pairs[i].solverContacts;
}

bool World::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider* a = ColliderOf(fa);
    Collider* b = ColliderOf(fb);
    // Rejects fixtures without a collider and pieces of the same collider, which must not push
    // each other apart.
    if (!a || !b || a == b) return false;
    return PairAllowed(*a, *b);
}

// ---------------------------------------------------------------------------------------------- ignoring

void World::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // Ids are given here too, so colliders can be ignored before they join a world.
    if (a._id == 0) a._id = _nextColliderId++;
    if (b._id == 0) b._id = _nextColliderId++;
    std::uint64_t key = PairKey(a, b);
    if (ignore) {
        // Repeating a request returns early, which keeps _ignoreCounts in balance with the set.
        if (!_ignored.insert(key).second) return;
        ++_ignoreCounts[a._id];
        ++_ignoreCounts[b._id];
        std::uint32_t i = _pairIndex.Find(key);
        if (i != PairTable::Missing) {
            Pair& p = _pairs[i];
            if (p.reported && p.delivered) EmitExit(p, _events);
            FreePair(i);
        }
    } else {
        if (!_ignored.erase(key)) return;
        for (std::uint32_t id : {a._id, b._id})
            if (auto it = _ignoreCounts.find(id); it != _ignoreCounts.end() && --it->second == 0)
                _ignoreCounts.erase(it);
    }
    // Rebuilt pieces drop (or find again) the solver's contacts for the pair.
    if (a._slot >= 0) {
        // Rebuilding one side is enough, since a contact ends when either of its fixtures is
        // destroyed.
        Rec(a).recreate = true;
        PushDirty(a);
    }
    // Sends the exit queued above right away, unless a dispatch or step is running.
    FlushIfIdle();
}

bool World::IsIgnoring(const Collider& a, const Collider& b) const {
    if (a._id == 0 || b._id == 0) return false;
    return _ignored.count(PairKey(a, b)) != 0;
}

}  // namespace eng::phys
