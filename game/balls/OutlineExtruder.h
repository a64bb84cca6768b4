#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace game {

// Turns flat 2D outlines into solid-looking meshes: a side wall, a bevelled front rim and a flat front
// face towards the camera (-z). The back is left open, it is never seen.
class OutlineExtruder {
public:
    struct Settings {
        float depth = 1.6f;    // z extent of the solid
        float zOffset = 0.4f;  // z of the solid's centre
        float bevel = 0.15f;   // width of the rounded front rim (shrunk on thin shapes)
    };

    // Outlines of primitive shapes, counter-clockwise.
    static std::vector<eng::Vec2> RoundedRect(eng::Vec2 center, eng::Vec2 size, float cornerRadius, int cornerSegments = 4);
    static std::vector<eng::Vec2> Circle(eng::Vec2 center, float radius, int segments = 28);
    // A band of the given half width around an open polyline, with round ends.
    static std::vector<eng::Vec2> Ribbon(std::span<const eng::Vec2> points, float halfWidth, int capSegments = 5);

    // Appends the solid of one closed outline (either winding) to the mesh. False when the outline is
    // degenerate (fewer than three distinct points or no area); the mesh is then left unchanged.
    static bool Append(eng::gfx::Mesh& mesh, std::span<const eng::Vec2> outline, const Settings& settings);
};

}  // namespace game
