#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class ConvexDecomposition;
}

namespace eng::phys {

// One convex piece in the body's frame: a circle, a polygon of 3..8 points, or a segment.
struct ShapePiece {
    enum class Kind : std::uint8_t { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    int count = 0;
    std::array<Vec2, 8> points{};
    float radius = 0;
};

// Turns a collider's local geometry into pieces in its body's frame: applies the entity's scale and the
// collider's placement in the body, clamps tiny sizes and drops degenerate pieces.
class ShapeBuilder {
public:
    static constexpr float MinRadius = 0.001f;
    static constexpr float MinHalfExtent = 0.005f;

    ShapeBuilder(std::vector<ShapePiece>& out, ConvexDecomposition& decomposition, std::vector<Vec2>& scratch,
                 Vec2 position, float angleRad, Vec2 scale);

    void AddCircle(Vec2 localCenter, float radius);
    void AddBox(Vec2 localCenter, Vec2 size);
    // A closed outline, convex or not, either winding.
    void AddPolygon(std::span<const Vec2> localPath, Vec2 offset);
    // An open polyline.
    void AddEdges(std::span<const Vec2> localPoints, Vec2 offset);

    // Convex hull of the points as one piece; false (nothing added) when degenerate.
    static bool MakeConvexPiece(std::span<const Vec2> points, ShapePiece& out);

private:
    Vec2 Map(Vec2 local) const;

    std::vector<ShapePiece>& _out;
    ConvexDecomposition& _decomposition;
    Vec2 _position;
    float _cos, _sin;
    Vec2 _scale;
    std::vector<Vec2>& _mapped;
};

}  // namespace eng::phys
