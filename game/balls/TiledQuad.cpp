/*
 * Recomputes a quad's texture coordinates from its local scale, on creation and after
 * SetLocalScale. Scale changed directly on the transform does not refresh them.
 */
#include "game/balls/TiledQuad.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void TiledQuad::OnCreate() { ApplyUvs(); }

void TiledQuad::SetLocalScale(float x, float y) {
    GetTransform().SetLocalScale({x, y, 1});
    ApplyUvs();
}

// A unit quad's corners (-0.5 to 0.5) map to (0, 0) .. (t·sx, t·sy).
void TiledQuad::ApplyUvs() {
    eng::gfx::MeshRenderer* renderer = meshFilter ? meshFilter.Get() : GetComponent<eng::gfx::MeshRenderer>();
    if (!renderer || !renderer->SharedMesh()) return;
    eng::gfx::Mesh& mesh = renderer->GetMesh();
    const eng::Vec3 s = GetTransform().LocalScale();
    // Sized to the vertices so that the loop can write by index.
    mesh.uv.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const eng::Vec3& v = mesh.vertices[i];
        // With tilesPerUnit 2 and a scale of 3, the right edge gets (0.5 + 0.5) * 2 * 3 = 6
        // repeats.
        mesh.uv[i] = {(v.x + 0.5f) * tilesPerUnit * s.x, (v.y + 0.5f) * tilesPerUnit * s.y};
    }
}

}  // namespace game
