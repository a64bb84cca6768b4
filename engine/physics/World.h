#pragma once
// Internal to the physics layer: the only header that includes the solver.
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/geometry/ConvexDecomposition.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/WorldRecords.h"

namespace eng::phys {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline Collider* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// The physics world over the solver, one concern per file: WorldRegistration (bodies, colliders, joints),
// WorldFixtures (a collider's pieces in the solver), WorldPairs (the pair table and the solver's callbacks),
// WorldStepping (synchronisation and the step), WorldDelivery (contact and trigger events), WorldQueries.
class World final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    World();
    ~World() override;

    b2World& Solver() { return _b2; }
    // No body, collider or joint is registered.
    bool IsEmpty() const;
    // Collider ids go on from another world's (ids outlive a collider's stay in one world).
    void ContinueIdsFrom(const World& earlier) {
        _nextColliderId = std::max(_nextColliderId, earlier._nextColliderId);
    }
    std::uint64_t CallbackCount() const { return _callbacks; }
    std::uint64_t Step() const { return _step; }
    int velocityIterations = 8;
    int positionIterations = 3;

    // Registration from the components' hooks.
    void AddBody(Body& body);
    void RemoveBody(Body& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool destroying);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    // Changes from the components.
    void MarkShapeDirty(Collider& c);
    void MarkAttachDirty(Collider& c);
    void OnTriggerChanged(Collider& c);
    void OnLayerChanged(Collider& c);
    void OnBodyTypeChanged(Body& body);
    void OnBodyMaterialChanged(Body& body);
    void OnBodyFullKinematicChanged(Body& body);
    void MarkMassDirty(Body& body);
    void ApplyMass(Body& body);
    void MarkJointDirty(Joint& joint);
    void Teleport(Body& body, std::optional<Vec2> position, std::optional<float> angleDeg);
    void QueueMove(Body& body);
    void OnMatrixChanged();

    void Simulate(float dt);
    // Brings the solver up to date with transforms and pending changes.
    void Sync();

    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool IsIgnoring(const Collider& a, const Collider& b) const;

    int OverlapCircle(Vec2 center, float radius, std::span<Collider*> out, LayerMask mask, bool triggers);
    int OverlapCollider(const Collider& c, std::span<Collider*> out, LayerMask mask, bool triggers);
    int OverlapPoint(Vec2 p, std::span<Collider*> out, LayerMask mask, bool triggers);
    int Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> out, LayerMask mask,
                bool triggers);

    // What the world keeps of a collider registered with it (null, none, 0 for any other).
    const ColliderRecord* RecordOf(const Collider& c) const {
        return c._world == this && c._slot >= 0 ? &Rec(c) : nullptr;
    }
    Body* BodyOf(const Collider& c) const {
        const ColliderRecord* r = RecordOf(c);
        return r ? r->body : nullptr;
    }
    int PieceCountOf(const Collider& c) const {
        const ColliderRecord* r = RecordOf(c);
        return r ? static_cast<int>(r->fixtures.size()) : 0;
    }

    bool IsTouching(const Collider& a, const Collider& b) const;
    bool ColliderContainsPoint(const Collider& c, Vec2 p);
    int GetContacts(const Collider& c, std::span<ContactPoint> out) const;
    int GetContacts(const Body& body, std::span<ContactPoint> out) const;
    // Fills a stay's points and relative velocity (Collision resolves lazily).
    int FillPairContacts(const Collider& self, const Collider& other, std::span<ContactPoint> out) const;
    // The solver's touching, non-sensor contact points of `self` (only those against `only` when given).
    int AppendSolverContacts(const Collider& self, const Collider* only, std::span<ContactPoint> out) const;
    Vec2 RelativeVelocity(const Collider& self, const Collider& other) const;

    // Solver callbacks (inside the solver step: bookkeeping only).
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    struct BodyRecord {
        Body* body;
        b2Body* b2;
        Transform* transform;
        std::uint64_t poseStamp, scaleStamp;
        b2Vec2 lastPosition;
        float lastAngle;
    };
    struct Event {
        enum class Type : std::uint8_t { Enter, Stay, Exit };
        Type type;
        bool trigger;
        std::uint32_t pair;
        std::uint32_t pairGen;
        Ref<Collider> a, b;  // exits only: either side may be gone by then
    };

    // The world's record of a registered collider.
    ColliderRecord& Rec(const Collider& c) { return _slots[static_cast<std::size_t>(c._slot)]; }
    const ColliderRecord& Rec(const Collider& c) const { return _slots[static_cast<std::size_t>(c._slot)]; }

    static std::uint64_t PairKey(const Collider& a, const Collider& b) {
        std::uint64_t x = a._id, y = b._id;
        return x < y ? (x << 32 | y) : (y << 32 | x);
    }
    bool LayersAllow(const Collider& a, const Collider& b) const {
        return (_matrix[static_cast<std::size_t>(Rec(a).layer)] >> Rec(b).layer) & 1u;
    }
    bool PairAllowed(const Collider& a, const Collider& b) const;
    bool IsNonDynamic(const Collider& c) const {
        const Body* b = Rec(c).body;
        return !b || b->bodyType != BodyType::Dynamic;
    }
    bool IsStaticSide(const Collider& c) const {
        const Body* b = Rec(c).body;
        return !b || b->bodyType == BodyType::Static;
    }
    bool ManualRule(const Collider& a, const Collider& b) const;

    // Pairs.
    std::uint32_t FindPair(const Collider& a, const Collider& b) const;
    std::uint32_t GetOrCreatePair(Collider& a, Collider& b);
    void FreePair(std::uint32_t index);
    std::uint32_t& NextOf(Pair& p, const Collider* c) { return p.a == c ? p.nextA : p.nextB; }
    std::uint32_t& PrevOf(Pair& p, const Collider* c) { return p.a == c ? p.prevA : p.prevB; }
    enum class KeepPairs : std::uint8_t { None, Allowed };
    // Ends the collider's pairs (exits for delivered ones), all or those its layers no longer allow.
    void EndPairs(Collider& c, KeepPairs keep, std::vector<Event>& exits);
    void EmitExit(Pair& p, std::vector<Event>& out);
    void DeliverExit(const Event& e);
    void CaptureBegin(Pair& p, b2Contact* contact, bool flipped);
    void CaptureManualBegin(Pair& p, b2Fixture* fa, b2Fixture* fb, bool flipped);
    bool RefreshReceivers(Collider& c);
    // Whether some component on either side may want the pair's stay callback.
    bool WantsStay(const Pair& p) const;
    static Component::Hook HookOf(Event::Type type, bool trigger);

    // Structure.
    Body* FindBodyFor(const Collider& c) const;
    void Attach(Collider& c);
    void Detach(Collider& c);
    void BuildPieces(Collider& c);
    void ApplyPieces(Collider& c);
    b2Fixture* CreateFixture(Collider& c, const ShapePiece& piece);
    void DestroyFixtures(Collider& c);
    void WakeTouching(Collider& c);
    void BuildJoint(Joint& joint);
    void DestroyJoint(Joint& joint);
    void PushDirty(Collider& c);
    void SyncTransforms();
    void RebuildCandidates();
    void DetectManualPairs();
    void WriteBack();
    void CollectEvents();
    void Dispatch();
    // Re-checks after a callback that both sides are still there.
    struct Guard {
        const World* world;
        const Ref<Collider>* refSelf;
        const Ref<Collider>* refOther;
        const Collider* self;
        const Collider* other;
        int slotSelf;
        std::uint32_t genSelf;
        int slotOther;
        std::uint32_t genOther;
        bool Ok() const;
    };
    void Deliver(Event::Type type, bool trigger, Collider& self, Collider& other, const Pair* begin,
                 bool selfIsA, const Guard& guard);
    void DeliverTo(Entity& e, Event::Type type, bool trigger, Collider& other, const Collision& collision,
                   const Guard& guard);
    void FlushIfIdle();
    void FillCollision(Collision& col, Collider& self, Collider& other, const Pair* begin,
                       bool selfIsA) const;
    static Vec2 ShapeScale(const Transform& t);
    static float ZAngleRad(const Transform& t);
    void ColliderFrame(Collider& c, Vec2& position, float& angle, Vec2& scale) const;

    b2World _b2;
    b2Body* _ground = nullptr;
    std::uint64_t _step = 0;
    std::uint32_t _nextColliderId = 1;
    std::array<LayerMask, LayerCount> _matrix{};

    std::vector<BodyRecord> _bodies;
    std::vector<ColliderRecord> _slots;  // indexed by a collider's slot
    std::vector<int> _freeSlots;
    std::vector<Collider*> _loose;
    std::vector<std::pair<int, std::uint32_t>> _dirty;  // slot, generation
    std::vector<Body*> _massDirty;
    std::vector<Body*> _moves;
    struct SavedVelocity {
        Body* body;
        b2Vec2 v;
        float w;
    };
    std::vector<SavedVelocity> _savedVelocities;
    std::vector<Joint*> _joints;
    bool _jointsDirty = false;
    std::vector<Collider*> _candidates;
    bool _candidatesDirty = true;

    std::vector<Pair> _pairs;
    std::vector<std::uint32_t> _freePairs;
    PairTable _pairIndex;
    std::unordered_set<std::uint64_t> _ignored;
    std::unordered_map<std::uint32_t, int> _ignoreCounts;  // collider id -> ignored pairs it is in

    std::vector<Event> _events;
    bool _dispatching = false;
    std::uint64_t _removals = 0;
    bool _stepping = false;
    std::uint64_t _syncedStamp = ~0ull;
    std::uint64_t _receiversStamp = ~0ull;
    std::uint64_t _hooksStamp = ~0ull;
    std::uint64_t _callbacks = 0;

    ConvexDecomposition _decomposition;
    std::vector<ShapePiece> _pieces;
    std::vector<Vec2> _scratch;
    std::uint32_t _queryStamp = 0;
    std::vector<Collider*> _queryColliders;
    std::vector<RaycastHit> _queryHits;

    friend class Physics2D;
};

}  // namespace eng::phys
