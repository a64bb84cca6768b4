/*
 * Builds a mesh from the polygon collider's paths once, on creation. Each path is split into
 * convex pieces, and each piece adds its own vertices and triangles before the finished mesh goes
 * to the renderer.
 */
#include "game/balls/TiledQuadWithCustomMesh.h"

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/geometry/ConvexDecomposition.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void TiledQuadWithCustomMesh::OnCreate() {
    eng::gfx::MeshRenderer* renderer = meshFilter ? meshFilter.Get() : GetComponent<eng::gfx::MeshRenderer>();
    eng::phys::PolygonCollider* collider = polygonCollider ? polygonCollider.Get() : GetComponent<eng::phys::PolygonCollider>();
    if (!renderer || !collider) return;
    tilesPerUnit *= 0.6f;
    auto mesh = std::make_shared<eng::gfx::Mesh>();
    std::vector<int> triangles;
    eng::ConvexDecomposition decomposition;
    for (int p = 0; p < collider->PathCount(); ++p)
        for (const auto& piece : decomposition.Decompose(collider->GetPath(p))) {
            // Indices are mesh-wide, so each piece offsets its own by the vertices already there.
            const int first = static_cast<int>(mesh->vertices.size());
            for (const eng::Vec2& v : piece) {
                mesh->vertices.push_back({v.x, v.y, 0});
                mesh->normals.push_back({0, 0, -1});
                // The value divides here, so a larger one stretches the texture: 2 becomes 1.2
                // above, and one repeat spans 1.2 units.
                mesh->uv.push_back({v.x / tilesPerUnit, v.y / tilesPerUnit});
            }
            // A fan from the first vertex, which is valid because the piece is convex: five
            // vertices give (0,1,2), (0,2,3), (0,3,4).
            for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i)
                triangles.insert(triangles.end(), {first, first + i, first + i + 1});
        }
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    renderer->SetSharedMesh(std::move(mesh));
}

}  // namespace game
