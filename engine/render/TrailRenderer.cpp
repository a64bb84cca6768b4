#include "engine/render/TrailRenderer.h"

#include "engine/core/Transform.h"

namespace eng::gfx {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    _points.clear();
    _wasEmitting = emitting;
}

void TrailRenderer::Update(float dt) {
    _now += dt;
    // Drop what is older than the trail time (in place, no allocation).
    std::size_t keep = 0;
    while (keep < _points.size() && _now - _points[keep].birth > time) ++keep;
    if (keep > 0) _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(keep));
    const Vec3 p = GetTransform().Position();
    const bool started = emitting && !_wasEmitting;
    // A dash that stops ends where the object is, not at its last stored point.
    if (!emitting && _wasEmitting && !_points.empty()) _points.push_back({p, _now});
    _wasEmitting = emitting;
    if (!emitting) return;
    if (started || _points.empty() ||
        (p - _points.back().position).LengthSquared() >= minVertexDistance * minVertexDistance)
        _points.push_back({p, _now, started && !_points.empty()});
}

}  // namespace eng::gfx
