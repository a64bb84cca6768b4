/*
 * Flattens the meshes below the entity into one list of coloured screen triangles. Draw stores the
 * screen map, centre and alpha in members, Collect walks the children while accumulating their
 * transforms, and AddRenderer shades and projects each triangle. Draw then sorts the triangles by
 * depth and passes them to the painter in one call. The working lists are members that are cleared
 * and refilled on each Draw.
 */
#include "engine/ui/MeshView.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shading.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/UiPainter.h"

namespace eng::ui {

namespace {
// The view looks along -z; the world camera's frame looks along +z with x to the right.
Vec3 ToCameraFrame(Vec3 v) { return {-v.x, v.y, -v.z}; }
}  // namespace

void MeshView::Draw(UiPainter& painter, const Affine2D& toScreen, const UiRect& rect, float groupAlpha) {
    _drawn.clear();
    _triangles.clear();
    _toScreen = toScreen;
    _centre = rect.Center();
    _alpha = groupAlpha;
    // The walk starts from an identity transform with self set, because toScreen already places
    // the view; its own transform and renderers are left out.
    Collect(GetEntity(), {0, 0, 0}, Quat{}, {1, 1, 1}, true);
    // The eye is on the +z side, so the smallest depth is farthest and gets painted first. The
    // stable sort keeps subtree order for equal depths.
    std::stable_sort(_triangles.begin(), _triangles.end(),
                     [](const Triangle& a, const Triangle& b) { return a.depth < b.depth; });
    _screen.clear();
    _colors.clear();
    for (const Triangle& t : _triangles)
        for (int k = 0; k < 3; ++k) {
            _screen.push_back(t.points[k]);
            _colors.push_back(t.colors[k]);
        }
    painter.FillTriangles(_screen, _colors);
}

void MeshView::Collect(const Entity& e, const Vec3& position, const Quat& rotation, const Vec3& scale, bool self) {
    if (!e.ActiveInHierarchy() || e.PendingDestroy()) return;
    Vec3 p = position;
    Quat q = rotation;
    Vec3 s = scale;
    if (!self) {
        const Transform& t = e.GetTransform();
        // The parent's scale and rotation act on the child's offset: a child at x 2 under scale 3
        // without rotation lands 6 from the parent.
        p = position + rotation * Scale(scale, t.LocalPosition());
        q = rotation * t.LocalRotation();
        s = Scale(scale, t.LocalScale());
        std::vector<gfx::MeshRenderer*> renderers;
        e.GetComponents(renderers);
        for (gfx::MeshRenderer* r : renderers) {
            // Drawn here, not by the world camera.
            if (r->Enabled()) r->SetEnabled(false);
            // Called whatever the enabled flag says, since this view itself cleared the flag on an
            // earlier draw.
            AddRenderer(*r, p, q, s);
        }
    }
    for (Entity* child : e.GetTransform().Children()) Collect(*child, p, q, s, false);
}

void MeshView::AddRenderer(gfx::MeshRenderer& r, const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const gfx::Mesh* mesh = r.SharedMesh();
    if (!mesh || mesh->vertices.empty()) return;
    _drawn.push_back(&r);
    const auto* skinned = dynamic_cast<const gfx::SkinnedMesh*>(&r);
    const std::vector<Vec3>* vertices = &mesh->vertices;
    const std::vector<Vec3>* normals = &mesh->normals;
    if (skinned && skinned->HasActiveShapes()) {
        // The blended shape goes into scratch vectors that the next renderer with active shapes
        // overwrites, so it must be used up within this call.
        skinned->Blend(_vertices, _normals);
        vertices = &_vertices;
        normals = &_normals;
    }
    const std::size_t n = vertices->size();
    const bool hasNormals = normals->size() == n;
    // Normals take the inverse scale to stay perpendicular to unevenly scaled surfaces. An axis
    // scaled to 0 uses 0 instead of dividing by it.
    const Vec3 invScale{scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0, scale.z != 0 ? 1 / scale.z : 0};
    const Vec3 toEye{0, 0, -1};
    const Color tint = EffectiveColor(_alpha);
    const int slots = std::max(1, r.MaterialCount());
    for (int slot = 0; slot < slots; ++slot) {
        // Slots past the last submesh reuse it, so two materials on a mesh with one submesh draw
        // its triangles twice.
        const auto& tris = mesh->Triangles(std::min(slot, mesh->SubmeshCount() - 1));
        const gfx::ShadingInputs shading = gfx::ShadingInputs::Resolve(r.SharedMaterial(slot), &r.GetPropertyBlock());
        // The k + 2 bound ignores an incomplete triple at the end.
        for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
            Triangle tri{};
            float depth = 0;
            bool valid = true;
            for (int c = 0; c < 3; ++c) {
                const int index = tris[k + static_cast<std::size_t>(c)];
                // One index outside the vertices drops the whole triangle.
                if (index < 0 || static_cast<std::size_t>(index) >= n) {
                    valid = false;
                    break;
                }
                const auto i = static_cast<std::size_t>(index);
                const Vec3 local = position + rotation * Scale(scale, (*vertices)[i]);
                // Seen from +z in this frame, x points left, so it is negated.
                tri.points[c] = _toScreen.Apply(_centre + Vec2{-local.x, local.y});
                depth += local.z;
                Color color = shading.light;
                if (shading.lit) {
                    // Without one normal per vertex, the surface is lit as if it faced the eye.
                    const Vec3 normal = hasNormals ? (rotation * Scale(invScale, (*normals)[i])).Normalized() : Vec3{0, 0, 1};
                    color = gfx::Shade(shading, ToCameraFrame(normal), toEye);
                }
                tri.colors[c] = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
            }
            if (!valid) continue;
            // The sort key is the mean of the corners: depths 1, 2 and 6 give 3.
            tri.depth = depth / 3;
            _triangles.push_back(tri);
        }
    }
}

}  // namespace eng::ui
