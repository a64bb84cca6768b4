/*
 * Turns queued contact and trigger events into component callbacks. Dispatch walks the queue,
 * drops events whose pair has gone, and has Deliver run once for each side of the pair; Deliver
 * fills the Collision and passes it to the collider's entity and then to its body's entity.
 * Callbacks may remove colliders, end pairs or queue more events, so state is copied before a
 * callback and checked again through a Guard after it. RefreshReceivers caches which hooks the
 * components around a collider may want.
 */
#include "engine/core/Entity.h"
#include "engine/core/HookGuard.h"
#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/World.h"

namespace eng::phys {

void World::FlushIfIdle() {
    // During a dispatch the running loop reaches the new events itself, and during a step they
    // have to wait.
    if (!_dispatching && !_stepping && !_events.empty()) Dispatch();
}

// Reads cached hook bits, so the answer is as fresh as the last RefreshReceivers on each side.
bool World::WantsStay(const Pair& p) const {
    const std::uint8_t hook = p.trigger ? Component::TriggerStayHook : Component::ContactStayHook;
    return ((Rec(*p.a).wantedHooks | Rec(*p.b).wantedHooks) & hook) != 0;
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
    ColliderRecord& r = Rec(c);
    Entity& e = c.GetEntity();
    Entity* be = r.body ? &r.body->GetEntity() : nullptr;
    // A body on the collider's own entity would have its components scanned twice; null makes its
    // stamp 0 instead.
    if (be == &e) be = nullptr;
    std::uint64_t s1 = e.ComponentsStamp(), s2 = be ? be->ComponentsStamp() : 0;
    const std::uint64_t hooks = Component::DefaultHooksStamp();
    // The cache holds while three stamps match: the components of the own entity, those of the
    // body's entity, and the default hooks, which LearnDefaultHooks below may refine.
    if (s1 == r.receiverStamp && s2 == r.bodyReceiverStamp && hooks == r.hooksStamp) return r.hasReceivers;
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
    r.wantedHooks = static_cast<std::uint8_t>(wanted(e) | (be ? wanted(*be) : 0));
    r.hasReceivers = r.wantedHooks != 0;
    r.receiverStamp = s1;
    r.bodyReceiverStamp = s2;
    r.hooksStamp = hooks;
    return r.hasReceivers;
}

// ---------------------------------------------------------------------------------------------- delivery

bool World::Guard::Ok() const {
    // Exits go by Ref because their colliders may already have left the world and hold no slot.
    // Other events compare slot contents and generation without dereferencing self or other, which
    // may be dangling by now.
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
    // The first side's callbacks may have destroyed either collider, so both are resolved again.
    if (!(a = e.a.Get()) || !(b = e.b.Get())) return;
    Guard g2{this, &e.b, &e.a, b, a, 0, 0, 0, 0};
    Deliver(e.type, e.trigger, *b, *a, nullptr, false, g2);
}

void World::Dispatch() {
    if (_dispatching) return;
    _dispatching = true;
    // Indexed, with the size read each turn: a callback that calls IgnoreCollision can append an
    // exit, which this same loop then delivers.
    for (std::size_t i = 0; i < _events.size(); ++i) {
        // A copy, since an append may reallocate _events.
        Event e = _events[i];
        if (e.type == Event::Type::Exit) {
            DeliverExit(e);
            continue;
        }
        Pair& p = _pairs[e.pair];
        // FreePair raises the generation, so an event for a freed and reused pair index is dropped
        // here.
        if (!p.alive || p.gen != e.pairGen) continue;
        if (e.type == Event::Type::Stay && !p.delivered) continue;
        // Set before the callbacks run: if the enter callback itself ends the pair, the exit is
        // still queued, because exits require delivered.
        if (e.type == Event::Type::Enter) p.delivered = true;
        Collider* a = p.a;
        Collider* b = p.b;
        Pair begin;
        // Callbacks may grow _pairs or free this pair, so the second side reads the begin data
        // from a copy.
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
    // Each side gets a normal pointing from the other collider towards itself: a stored (0, 1)
    // reaches a as (0, -1) and b as (0, 1).
    float sign = selfIsA ? -1.f : 1.f;  // stored normal points from a into b
    Vec2 n = FromB2(begin->normal) * sign;
    col._count = begin->pointCount;
    for (int k = 0; k < begin->pointCount; ++k)
        col._points[static_cast<std::size_t>(k)] = {FromB2(begin->points[static_cast<std::size_t>(k)]), n,
                                                    begin->separations[static_cast<std::size_t>(k)], &self,
                                                    &other};
    col._resolved = true;
    // Stored as b's velocity minus a's; after the sign both sides read the other's velocity minus
    // their own.
    col._relativeVelocity = FromB2(begin->relativeVelocity) * (selfIsA ? 1.f : -1.f);
    col._velocityResolved = true;
}

void World::Deliver(Event::Type type, bool trigger, Collider& self, Collider& other, const Pair* begin,
                    bool selfIsA, const Guard& guard) {
    Collision col;
    if (!trigger) {
        FillCollision(col, self, other, begin, selfIsA);
        // An exit carries no begin data; marking it resolved keeps the Collision from looking for
        // points of a pair that has ended.
        if (type == Event::Type::Exit) col._resolved = true;
    }
    Entity& e = self.GetEntity();
    Body* body = BodyOf(self);  // null once it has left the world (exits)
    Entity* be = body && &body->GetEntity() != &e ? &body->GetEntity() : nullptr;
    DeliverTo(e, type, trigger, other, col, guard);
    // The guard comes first because BodyOf reads self. A changed body also stops delivery, as be
    // was taken from the old one.
    if (be && guard.Ok() && BodyOf(self) == body) DeliverTo(*be, type, trigger, other, col, guard);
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
        // Columns follow the order of Event::Type: a trigger stay reads [1][1], OnTriggerStay.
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
        // Reached only after the guard has passed or nothing was removed, since e itself may have
        // gone with its collider.
        if (e.PendingDestroy() || !e.ActiveInHierarchy()) return;
    }
}

}  // namespace eng::phys
