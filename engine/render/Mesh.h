#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng::gfx {

struct Bounds {
    Vec3 center{};
    Vec3 extents{};  // half size
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
};

// A blend shape: per-vertex offsets added with weight / 100.
struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaVertices;
    std::vector<Vec3> deltaNormals;  // may be empty
};

// Run-time triangle mesh. Triangles are clockwise seen from the front (their outward side).
// Clear() keeps the storage, so a mesh rebuilt in place stops allocating once it is big enough.
class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Vec4> tangents;
    std::vector<BlendShape> blendShapes;
    // Above 0: the mesh is a sphere of this radius around its origin (drawn as a picture). Clear() resets it.
    float sphereRadius = 0;

    void Clear();
    void SetTriangles(std::span<const int> triangles, int submesh = 0);
    const std::vector<int>& Triangles(int submesh = 0) const;
    std::vector<int>& MutableTriangles(int submesh = 0);
    int SubmeshCount() const { return _submeshCount; }
    void SetSubmeshCount(int count);
    bool Empty() const { return vertices.empty(); }

    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(Bounds b) { _bounds = b; }
    void RecalculateBounds();
    // Smooth normals: area-weighted face normals summed per vertex.
    void RecalculateNormals();
    // Tangents along +u, w = handedness.
    void RecalculateTangents();

    int BlendShapeIndex(std::string_view shapeName) const;

private:
    std::vector<std::vector<int>> _submeshes{1};
    int _submeshCount = 1;
    Bounds _bounds;
};

}  // namespace eng::gfx
