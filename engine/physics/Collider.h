#pragma once
#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsComponent.h"
#include "engine/physics/PhysicsTypes.h"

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
    Body* AttachedBody() const;
    // Touching after the last simulation step (solid or trigger).
    bool IsTouching(const Collider& other) const;
    // Whether the world point lies inside the shape (any piece).
    bool OverlapPoint(Vec2 worldPoint) const;
    // Current solid contact points; truncates at the buffer's size.
    int GetContacts(std::span<ContactPoint> out) const;
    // False while the shape is empty or degenerate, or the collider is not in a world.
    bool HasShape() const { return PieceCount() > 0; }
    int PieceCount() const;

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

    // The world keeps the rest of a registered collider's state in its own record at `_slot`.
    std::uint32_t _id = 0;  // stable for the life of the component
    int _slot = -1;         // index in the world's collider table while registered
};

}  // namespace eng::phys
