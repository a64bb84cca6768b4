/*
 * A collider made of a single box, sized in local units before the entity's scale and 1 by 1 by
 * default.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace eng::phys {

class BoxCollider : public Collider {
public:
    template <class B>
    static void Describe(B& b) {
        // Adds the trigger flag and offset, which are private to the base class.
        Collider::Describe(b);
        b.Field("size", &BoxCollider::size);
    }
    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);

protected:
    void BuildShape(ShapeBuilder& out) const override;

private:
    Vec2 size{1, 1};
};

}  // namespace eng::phys
