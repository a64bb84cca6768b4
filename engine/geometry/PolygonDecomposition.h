#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Splits a simple polygon (concave allowed, either winding, duplicate and collinear points
// allowed) into convex counter-clockwise pieces by ear clipping followed by Hertel–Mehlhorn merging.
class PolygonDecomposition {
public:
    struct Options {
        int maxVertices = 8;          // the physics engine's polygon vertex limit
        float minArea = 1e-6f;        // pieces smaller than this are dropped
        float weldDistance = 1e-5f;   // neighbouring vertices closer than this are merged
    };

    static std::vector<std::vector<Vec2>> Decompose(std::span<const Vec2> polygon, const Options& options);
    static std::vector<std::vector<Vec2>> Decompose(std::span<const Vec2> polygon) {
        return Decompose(polygon, Options{});
    }

    // The polygon counter-clockwise, without repeated, collinear or back-tracking vertices.
    // Empty when fewer than 3 vertices remain.
    static std::vector<Vec2> Clean(std::span<const Vec2> polygon, float weldDistance);
};

}  // namespace eng
