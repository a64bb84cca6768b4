#pragma once
#include "engine/physics/Collider.h"

namespace eng::phys {

// World radius = radius × the larger of the entity's |x| and |y| scale.
class CircleCollider : public Collider {
public:
    template <class B>
    static void Describe(B& b) {
        Collider::Describe(b);
        b.Field("radius", &CircleCollider::radius);
    }
    float Radius() const { return radius; }
    void SetRadius(float value);

protected:
    void BuildShape(ShapeBuilder& out) const override;

private:
    float radius = 0.5f;
};

}  // namespace eng::phys
