/*
 * Sets texture coordinates once, on creation, from vertex positions and world scale.
 */
#include "game/balls/TiledQuadCircle.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void TiledQuadCircle::OnCreate() {
    // Changes the field in place, so a second run would compound it. For 2 and a world scale of 5
    // it becomes 1.6, and a vertex at x 0.5 gets u 0.8.
    tilesPerUnit *= 0.16f * GetTransform().LossyScale().x;
    eng::gfx::MeshRenderer* renderer = meshFilter ? meshFilter.Get() : GetComponent<eng::gfx::MeshRenderer>();
    if (!renderer || !renderer->SharedMesh()) return;
    eng::gfx::Mesh& mesh = renderer->GetMesh();
    mesh.uv.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        mesh.uv[i] = {mesh.vertices[i].x * tilesPerUnit, mesh.vertices[i].y * tilesPerUnit};
}

}  // namespace game
