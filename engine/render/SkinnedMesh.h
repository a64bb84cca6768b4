#pragma once
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace eng::gfx {

// A mesh drawn as its base shape plus blend shapes, each weighted 0..100.
class SkinnedMesh : public MeshRenderer {
public:
    std::vector<float> blendShapes;  // weights by shape index

    template <class B>
    static void Describe(B& b) {
        MeshRenderer::Describe(b);
        b.Field("blendShapes", &SkinnedMesh::blendShapes);
    }

    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    int BlendShapeCount() const;

    // Base vertices and normals with the weighted shape offsets added (sizes = the mesh's vertex count).
    void Blend(std::vector<Vec3>& vertices, std::vector<Vec3>& normals) const;
    bool HasActiveShapes() const;
};

}  // namespace eng::gfx
