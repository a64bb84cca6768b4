#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class MeshRenderer;
}
namespace eng::phys {
class PolygonCollider;
}

namespace game {

// A flat mesh in the shape of the object's polygon collider, its texture tiled by position.
class TiledQuadWithCustomMesh : public eng::Component {
public:
    float tilesPerUnit = 2;
    eng::Ref<eng::gfx::MeshRenderer> meshFilter;
    eng::Ref<eng::phys::PolygonCollider> polygonCollider;

    template <class B>
    static void Describe(B& b) {
        b.Field("tilesPerUnit", &TiledQuadWithCustomMesh::tilesPerUnit)
            .Field("meshFilter", &TiledQuadWithCustomMesh::meshFilter)
            .Field("polygonCollider", &TiledQuadWithCustomMesh::polygonCollider);
    }

    void OnCreate() override;
};

}  // namespace game
