/*
 * Swaps the shared mesh for a private copy on first request, and sorts by the centre of the mesh's
 * bounds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace eng::gfx {

Mesh& MeshRenderer::GetMesh() {
    if (!_ownMesh) {
        mesh = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
        _ownMesh = true;
    }
    return *mesh;
}

Vec3 MeshRenderer::SortPoint() const {
    // Without a mesh there are no bounds, so the transform's position stands in.
    if (!mesh) return GetTransform().Position();
    return GetTransform().TransformPoint(mesh->GetBounds().center);
}

}  // namespace eng::gfx
