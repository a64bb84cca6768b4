#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace eng::phys {

class Body;
class ShapeBuilder;

// A 2D shape on an entity. It takes the entity's scale and belongs to the nearest body at or above its
// entity; with none it is static and follows its transform. A collider may be built of several convex
// pieces; contacts and triggers are tracked per collider pair, whatever the pieces.
class Collider : public PhysicsComponent {
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("isTrigger", &Collider::isTrigger);
        b.Field("offset", &Collider::offset);
    }

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);

    // Null for a collider without a body (static).
    Body* AttachedBody() const { return _body; }
    // Touching after the last simulation step (solid or trigger).
    bool IsTouching(const Collider& other) const;
    // Whether the world point lies inside the shape (any piece).
    bool OverlapPoint(Vec2 worldPoint) const;
    // Current solid contact points; truncates at the buffer's size.
    int GetContacts(std::span<ContactPoint> out) const;
    // False while the shape is empty or degenerate, or the collider is not in a world.
    bool HasShape() const { return !_fixtures.empty(); }
    int PieceCount() const { return static_cast<int>(_fixtures.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyRequested() override;
    void OnLayerChanged() override;
    void OnParentChanged() override;

protected:
    // Adds the shape's pieces in collider-local units (before the entity's scale).
    virtual void BuildShape(ShapeBuilder& out) const = 0;
    // Call when the geometry changed: the pieces are rebuilt in place before the next step or query.
    void MarkShapeDirty();

private:
    friend class World;
    bool isTrigger = false;
    Vec2 offset;

    std::uint32_t _id = 0;  // stable for the life of the component
    int _slot = -1;         // index in the world's collider table while registered
    Body* _body = nullptr;  // attached body, null for static
    b2Body* _b2Body = nullptr;
    bool _ownsB2Body = false;  // static collider on a body of its own
    std::vector<b2Fixture*> _fixtures;
    std::uint32_t _firstPair = 0xFFFFFFFFu;
    int _layer = 0;
    int _looseIndex = -1;  // checked per step: not on its body's entity
    std::uint64_t _poseStamp = 0, _scaleStamp = 0;
    Vec2 _relPosition;  // frame in the body, for colliders below their body
    float _relAngle = 0;
    bool _attachDirty = false, _shapeDirty = false, _recreate = false, _inDirtyList = false;
    bool _hasReceivers = false;
    std::uint8_t _wantedHooks = 0;  // callbacks some component of its entity or its body's entity may want
    std::uint64_t _receiverStamp = ~0ull, _bodyReceiverStamp = ~0ull, _hooksStamp = ~0ull;
    std::uint32_t _queryStamp = 0;
    int _queryIndex = 0;
    int _ignoreCount = 0;
};

}  // namespace eng::phys
