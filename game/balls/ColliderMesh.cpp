/*
 * Replaces the renderer's mesh with solids made from the colliders on the same object. Creation
 * and later requests both go through Rebuild, which finds the renderer and hands its mesh to
 * BuildInto. There each supported collider becomes a flat outline, which the extruder appends
 * using one shared group of settings.
 */
#include "game/balls/ColliderMesh.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/OutlineExtruder.h"

namespace game {

bool ColliderMesh::BuildInto(eng::gfx::Mesh& mesh, const eng::Entity& entity) const {
    // Clearing first makes a repeated build replace the old geometry instead of adding to it.
    mesh.Clear();
    mesh.SetSubmeshCount(1);
    OutlineExtruder::Settings settings;
    settings.depth = depth;
    settings.zOffset = zOffset;
    settings.bevel = bevel;
    bool any = false;
    std::vector<eng::phys::Collider*> colliders;
    entity.GetComponents(colliders);
    for (eng::phys::Collider* c : colliders) {
        if (c->IsTrigger() && !includeTriggers) continue;
        const eng::Vec2 offset = c->Offset();
        if (auto* box = dynamic_cast<eng::phys::BoxCollider*>(c)) {
            // The |= form evaluates its right side even when an earlier shape succeeded; a
            // short-circuiting || would stop appending after the first one.
            any |= OutlineExtruder::Append(mesh, OutlineExtruder::RoundedRect(offset, box->Size(), cornerRadius), settings);
        } else if (auto* circle = dynamic_cast<eng::phys::CircleCollider*>(c)) {
            any |= OutlineExtruder::Append(mesh, OutlineExtruder::Circle(offset, circle->Radius(), circleSegments), settings);
        } else if (auto* polygon = dynamic_cast<eng::phys::PolygonCollider*>(c)) {
            for (int i = 0; i < polygon->PathCount(); ++i) {
                // The path is copied so that shifting it by the offset leaves the collider's own
                // points alone: with offset (1, 0), the point (0.5, 0) becomes (1.5, 0). Each path
                // is appended as a separate outline.
                std::vector<eng::Vec2> path(polygon->GetPath(i).begin(), polygon->GetPath(i).end());
                for (auto& v : path) v += offset;
                any |= OutlineExtruder::Append(mesh, path, settings);
            }
        } else if (auto* edge = dynamic_cast<eng::phys::EdgeCollider*>(c)) {
            std::vector<eng::Vec2> points(edge->Points().begin(), edge->Points().end());
            for (auto& v : points) v += offset;
            any |= OutlineExtruder::Append(mesh, OutlineExtruder::Ribbon(points, edgeRadius), settings);
        }
    }
    mesh.RecalculateBounds();
    return any;
}

void ColliderMesh::OnCreate() { Rebuild(); }

void ColliderMesh::Rebuild() {
    auto* renderer = GetEntity().GetComponent<eng::gfx::MeshRenderer>();
    if (!renderer) {
        eng::Log::Error("ColliderMesh on \"" + GetEntity().Name() + "\" needs a MeshRenderer on the same object");
        return;
    }
    // The mesh has been cleared by the time this fails, so the previous geometry is not kept.
    if (!BuildInto(renderer->GetMesh(), GetEntity()))
        eng::Log::Error("ColliderMesh on \"" + GetEntity().Name() + "\": no solid collider shape to draw");
}

}  // namespace game
