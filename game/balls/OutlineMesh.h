#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A solid-looking mesh from authored points, built into the object's MeshRenderer when the object is
// created: a closed outline (a prism) or, with a band width, a rounded band along an open polyline.
class OutlineMesh : public eng::Component {
public:
    std::vector<eng::Vec2> points;
    float bandHalfWidth = 0;  // > 0: a band along the open polyline; 0: the closed outline itself
    float depth = 1.6f;
    float zOffset = 0.4f;
    float bevel = 0.15f;

    template <class B>
    static void Describe(B& b) {
        b.Field("points", &OutlineMesh::points)
            .Field("bandHalfWidth", &OutlineMesh::bandHalfWidth)
            .Field("depth", &OutlineMesh::depth)
            .Field("zOffset", &OutlineMesh::zOffset)
            .Field("bevel", &OutlineMesh::bevel);
    }

    void OnCreate() override;
};

}  // namespace game
