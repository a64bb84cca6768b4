#pragma once
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace eng::phys {

// One or more closed outlines (concave allowed), decomposed into convex pieces that act as one collider.
class PolygonCollider : public Collider {
public:
    template <class B>
    static void Describe(B& b) {
        Collider::Describe(b);
        b.Field("paths", &PolygonCollider::paths);
    }
    int PathCount() const { return static_cast<int>(paths.size()); }
    void SetPathCount(int count);
    std::span<const Vec2> GetPath(int index) const;
    void SetPath(int index, std::span<const Vec2> points);
    // One outline only.
    void SetPoints(std::span<const Vec2> points);
    // No paths: no shape.
    void Clear();

protected:
    void BuildShape(ShapeBuilder& out) const override;

private:
    std::vector<std::vector<Vec2>> paths;
};

}  // namespace eng::phys
