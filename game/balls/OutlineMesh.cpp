/*
 * Fills the mesh of the object's renderer once, on creation, by passing the authored points to the
 * extruder, directly or widened into a band first.
 */
#include "game/balls/OutlineMesh.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/OutlineExtruder.h"

namespace game {

void OutlineMesh::OnCreate() {
    auto* renderer = GetEntity().GetComponent<eng::gfx::MeshRenderer>();
    if (!renderer) {
        eng::Log::Error("OutlineMesh on \"" + GetEntity().Name() + "\" needs a MeshRenderer on the same object");
        return;
    }
    eng::gfx::Mesh& mesh = renderer->GetMesh();
    // Old geometry goes first because Append only adds; when the points make no shape, the mesh
    // therefore ends up empty.
    mesh.Clear();
    mesh.SetSubmeshCount(1);
    // The values are positional and must follow the field order of Settings.
    const OutlineExtruder::Settings settings{depth, zOffset, bevel};
    const bool built = bandHalfWidth > 0 ? OutlineExtruder::Append(mesh, OutlineExtruder::Ribbon(points, bandHalfWidth), settings)
                                         : OutlineExtruder::Append(mesh, points, settings);
    if (!built) eng::Log::Error("OutlineMesh on \"" + GetEntity().Name() + "\": the points make no shape");
    mesh.RecalculateBounds();
}

}  // namespace game
