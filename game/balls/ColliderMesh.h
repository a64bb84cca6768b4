#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace eng {
class Entity;
}

namespace game {

// Gives the solid colliders of its object a visible body: boxes become rounded slabs, circles pucks,
// polygons prisms and edge chains rounded bands, all built into the object's MeshRenderer when the
// object is created. Triggers are left out.
class ColliderMesh : public eng::Component {
public:
    float depth = 1.6f;         // z extent of the solid
    float zOffset = 0.4f;       // z of its centre (balls at z 0 stay in front)
    float bevel = 0.15f;        // rounded front rim
    float cornerRadius = 0.2f;  // box corners
    float edgeRadius = 0.3f;    // half width of the band drawn along an edge chain
    int circleSegments = 28;
    bool includeTriggers = false;

    template <class B>
    static void Describe(B& b) {
        b.Field("depth", &ColliderMesh::depth)
            .Field("zOffset", &ColliderMesh::zOffset)
            .Field("bevel", &ColliderMesh::bevel)
            .Field("cornerRadius", &ColliderMesh::cornerRadius)
            .Field("edgeRadius", &ColliderMesh::edgeRadius)
            .Field("circleSegments", &ColliderMesh::circleSegments)
            .Field("includeTriggers", &ColliderMesh::includeTriggers);
    }

    void OnCreate() override;
    // Builds again from the current colliders (after code changed a shape).
    void Rebuild();

    // The mesh of the entity's colliders in entity-local units; false when there is nothing to draw.
    bool BuildInto(eng::gfx::Mesh& mesh, const eng::Entity& entity) const;
};

}  // namespace game
