/*
 * Turns a fill amount into a mesh of the cup's contents. Each frame the amount is read and
 * compared with the one last built; on a visible change the inner outline is cut at that height
 * and extruded again.
 */
#include "game/finish/CupFill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/PropertyId.h"
#include "game/balls/OutlineExtruder.h"

namespace game {

std::vector<eng::Vec2> CupFill::ClipBelow(const std::vector<eng::Vec2>& outline, float fill) {
    std::vector<eng::Vec2> out;
    if (outline.size() < 3 || fill <= 0) return out;
    float low = outline[0].y, high = outline[0].y;
    for (eng::Vec2 p : outline) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    const float level = low + (high - low) * std::min(fill, 1.f);
    // One clipping plane (y <= level), Sutherland–Hodgman.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const eng::Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const bool aIn = a.y <= level, bIn = b.y <= level;
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            // The ends lie on different sides of the level, so their heights differ and the
            // division cannot be by zero. From y = 0 to y = 4 with the level at 1, t is 0.25.
            const float t = (level - a.y) / (b.y - a.y);
            out.push_back(eng::Lerp(a, b, t));
        }
    }
    return out;
}

float CupFill::ReadFill() const {
    static const eng::gfx::PropertyId id = eng::gfx::PropertyToId(FillAmountName);
    float fill = 0;
    if (auto* r = source.Get()) {
        // The renderer's own property block wins; the shared material is asked only when the block
        // has no value.
        if (!r->GetPropertyBlock().TryGetFloat(id, fill))
            if (auto* m = r->SharedMaterial(0)) m->TryGetFloat(id, fill);
    }
    return std::clamp(fill, 0.f, 1.f);
}

void CupFill::Build(float fill) {
    // Recorded before the renderer check, so an object without one does not try again until the
    // fill changes.
    _shown = fill;
    auto* renderer = GetEntity().GetComponent<eng::gfx::MeshRenderer>();
    if (!renderer) return;
    eng::gfx::Mesh& mesh = renderer->GetMesh();
    mesh.Clear();
    mesh.SetSubmeshCount(1);
    OutlineExtruder::Append(mesh, ClipBelow(inside, fill), {depth, zOffset, bevel});
    mesh.RecalculateBounds();
}

void CupFill::OnCreate() { Build(ReadFill()); }

void CupFill::Update(float) {
    const float fill = ReadFill();
    if (std::fabs(fill - _shown) > 1e-4f) Build(fill);
}

}  // namespace game
