#pragma once
#include <span>

#include "engine/render/Mesh.h"

namespace eng::gfx {

// Builds primitive meshes into a caller's mesh (storage reused). All come with normals, UVs and bounds.
class MeshBuilder {
public:
    // UV sphere around the origin.
    static void Sphere(Mesh& mesh, float radius = 0.5f, int segments = 20, int rings = 14);
    // Rectangle in the z = 0 plane facing the camera (-z).
    static void Quad(Mesh& mesh, float width = 1, float height = 1);
    // Axis-aligned box around the origin.
    static void Box(Mesh& mesh, Vec3 size = Vec3::One());
    // Round tube along a polyline; radii (optional) per point. Closed with flat caps when asked.
    static void Tube(Mesh& mesh, std::span<const Vec3> points, float radius, int sides = 10,
                     std::span<const float> radii = {}, bool caps = true);
    // Turns every triangle so its winding agrees with its vertex normals (clockwise seen from outside).
    static void OrientToNormals(Mesh& mesh);
};

}  // namespace eng::gfx
