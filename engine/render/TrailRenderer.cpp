#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"

namespace eng::gfx {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    _points.clear();
}

void TrailRenderer::Update(float dt) {
    _now += dt;
    // Drop what is older than the trail time (in place, no allocation).
    std::size_t keep = 0;
    while (keep < _points.size() && _now - _points[keep].birth > time) ++keep;
    if (keep > 0) _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(keep));
    if (!emitting) return;
    Vec3 p = GetTransform().Position();
    if (_points.empty() || (p - _points.back().position).LengthSquared() >= minVertexDistance * minVertexDistance)
        _points.push_back({p, _now});
}

}  // namespace eng::gfx
