#pragma once
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng::phys {

// An open polyline of two-sided segments. Fewer than two distinct points: no shape.
class EdgeCollider : public Collider {
public:
    template <class B>
    static void Describe(B& b) {
        Collider::Describe(b);
        b.Field("points", &EdgeCollider::points);
    }
    std::span<const Vec2> Points() const { return points; }
    void SetPoints(std::span<const Vec2> value);
    void SetPoint(int index, Vec2 p);

protected:
    void BuildShape(ShapeBuilder& out) const override;

private:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace eng::phys
