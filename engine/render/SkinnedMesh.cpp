/*
 * Mixes weighted blend shapes into a copy of the mesh's vertices and normals; the weight list may
 * be shorter or longer than the mesh's shape list, and only indices present in both take effect.
 */
#include "engine/render/SkinnedMesh.h"

namespace eng::gfx {

float SkinnedMesh::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(blendShapes.size()) ? blendShapes[static_cast<std::size_t>(index)]
                                                                        : 0.f;
}

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    auto i = static_cast<std::size_t>(index);
    // Grows on demand, whether or not the mesh has that shape: setting index 3 on an empty list
    // also creates weights 0 to 2 at zero.
    if (blendShapes.size() <= i) blendShapes.resize(i + 1, 0.f);
    blendShapes[i] = weight;
}

int SkinnedMesh::BlendShapeCount() const { return mesh ? static_cast<int>(mesh->blendShapes.size()) : 0; }

bool SkinnedMesh::HasActiveShapes() const {
    if (!mesh) return false;
    for (std::size_t i = 0; i < blendShapes.size() && i < mesh->blendShapes.size(); ++i)
        if (blendShapes[i] != 0) return true;
    return false;
}

void SkinnedMesh::Blend(std::vector<Vec3>& vertices, std::vector<Vec3>& normals) const {
    vertices.clear();
    normals.clear();
    if (!mesh) return;
    vertices.assign(mesh->vertices.begin(), mesh->vertices.end());
    normals.assign(mesh->normals.begin(), mesh->normals.end());
    // Vertices without a normal of their own get -z, so both outputs have equal length.
    normals.resize(vertices.size(), Vec3{0, 0, -1});
    bool normalsMoved = false;
    for (std::size_t s = 0; s < blendShapes.size() && s < mesh->blendShapes.size(); ++s) {
        // A weight of 50 adds half of each offset; nothing is clamped, so 150 overshoots the
        // shape.
        float w = blendShapes[s] / 100.f;
        if (w == 0) continue;
        const BlendShape& shape = mesh->blendShapes[s];
        std::size_t n = std::min(shape.deltaVertices.size(), vertices.size());
        for (std::size_t i = 0; i < n; ++i) vertices[i] += shape.deltaVertices[i] * w;
        std::size_t nn = std::min(shape.deltaNormals.size(), normals.size());
        for (std::size_t i = 0; i < nn; ++i) normals[i] += shape.deltaNormals[i] * w;
        normalsMoved = normalsMoved || nn > 0;
    }
    // Adding offsets changes a normal's length, while Shade expects unit normals.
    if (normalsMoved)
        for (Vec3& v : normals) v = v.Normalized();
}

}  // namespace eng::gfx
