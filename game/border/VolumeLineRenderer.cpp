/*
 * Builds a tube around a 2D polyline, with one ring pair of quads per segment, and copies it into
 * the renderer's mesh. The update methods check the point count, BuildTube fills the scratch
 * arrays, and ApplyToMesh hands them over. Those arrays outlive the upload, so the accessors show
 * the last tube built. The colour effects work on the material alone and never touch the geometry.
 */
#include "game/border/VolumeLineRenderer.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTweens.h"

namespace game {

namespace {
constexpr float DegenerateSq = 1e-10f;

// Signed angle from a to b in degrees, counter-clockwise positive.
float SignedAngle(eng::Vec2 a, eng::Vec2 b) {
    return std::atan2(eng::Cross(a, b), eng::Dot(a, b)) * eng::Rad2Deg;
}

eng::Vec2 UnitAt(float deg) { return {std::cos(deg * eng::Deg2Rad), std::sin(deg * eng::Deg2Rad)}; }
}  // namespace

// The start taper is a quarter sine from 0 to the full radius. With rs = 2, point 0 gets 0, point
// 1 about 0.71 of the radius and point 2 all of it. Where both tapers cover a point, the start one
// wins because it is tested first.
float VolumeLineRenderer::RadiusAt(int j, int n, int rs, int re) const {
    // A count of 0 means no taper on that end (the literal formula would divide 0 by 0 there).
    if (rs > 0 && j < rs) return radius * std::sin(90.f * eng::Deg2Rad * static_cast<float>(j) / static_cast<float>(rs));
    // With n = 10 and re = 2 this holds from j = 7, which still gets the full radius; j = 8 gets
    // about 0.71 of it and j = 9 gets 0, closing the tip.
    if (re > 0 && j > n - 2 - re)
        return radius * std::sin(90.f * eng::Deg2Rad * static_cast<float>(n - 1 - j) / static_cast<float>(re));
    return radius;
}

void VolumeLineRenderer::UpdateMesh(std::span<const eng::Vec2> points, int rs, int re) {
    // BuildTube works on segments, so it needs at least two points; with none its array sizes
    // would be negative.
    if (points.size() < 2) return;
    BuildTube(points, rs, re);
    ApplyToMesh();
}

void VolumeLineRenderer::OnCreate() { ObtainMesh(); }

eng::gfx::Mesh* VolumeLineRenderer::ObtainMesh() {
    // The mesh is looked up once and kept, so assigning another renderer later doesn't change the
    // target. The result is null while no renderer is set.
    if (!_mesh && meshRenderer) _mesh = &meshRenderer->GetMesh();
    return _mesh;
}

void VolumeLineRenderer::ApplyToMesh() {
    if (!ObtainMesh()) return;
    _mesh->Clear();
    _mesh->vertices.assign(_tmpVertices.begin(), _tmpVertices.end());
    _mesh->SetTriangles(_tmpTriangles);
    _mesh->uv.assign(_tmpUV.begin(), _tmpUV.end());
    // These steps come last because they read what was just assigned: normals need the triangles,
    // and tangents need the normals and UVs.
    _mesh->RecalculateBounds();
    _mesh->RecalculateNormals();
    _mesh->RecalculateTangents();
}

void VolumeLineRenderer::SetFadeShow() {
    if (!meshRenderer) return;
    auto& material = meshRenderer->GetMaterial();
    const eng::Color light = material.GetColor(_shaderPropColor);
    const eng::Color shadow = material.GetColor(_shaderPropShadowColor);
    // Only alpha is animated. Red, green and blue are those read at the call, so a change made to
    // them during the fade is overwritten by its next step.
    eng::tw::Value<float>(0, 1, 0.5f, [this, light, shadow](float a) {
        auto& m = meshRenderer->GetMaterial();
        m.SetColor(_shaderPropColor, {light.r, light.g, light.b, a});
        m.SetColor(_shaderPropShadowColor, {shadow.r, shadow.g, shadow.b, a});
    }).SetLink(*this);
}

void VolumeLineRenderer::FlickColor(eng::Color color, float delay, float partDuration) {
    if (!meshRenderer) return;
    // Read at the call, before the delay, so both return legs lead back to the same colour. With a
    // delay of 0.5 and legs of 0.1 the whole effect lasts 0.9 s.
    const eng::Color original = meshRenderer->GetMaterial().GetColor(_shaderPropColor);
    auto to = [this, partDuration](eng::Color c) {
        return eng::tw::To<eng::Color>([this] { return meshRenderer->GetMaterial().GetColor(_shaderPropColor); },
                                       [this](eng::Color v) { meshRenderer->GetMaterial().SetColor(_shaderPropColor, v); },
                                       c, partDuration);
    };
    eng::tw::NewSequence()
        .AppendInterval(delay)
        .Append(to(color))
        .Append(to(original))
        .Append(to(color))
        .Append(to(original).SetEase(eng::tw::Ease::OutCirc))
        .SetLink(*this);
}

void VolumeLineRenderer::UpdateLoopMesh(std::span<const eng::Vec2> points) {
    if (points.empty()) {
        GetEntity().SetActive(false);
        return;
    }
    GetEntity().SetActive(true);
    // A single point shows the object again but keeps the previous mesh.
    if (points.size() < 2) return;
    BuildTube(points, 0, 0);
    ApplyToMesh();
}

void VolumeLineRenderer::BuildTube(std::span<const eng::Vec2> P, int rs, int re) {
    const int n = static_cast<int>(P.size());
    const int S = sidesAmount;
    // Each side of each segment has its own 4 vertices and 6 indices, none shared with a
    // neighbour, so that UVs can differ at the seams. Three points with 8 sides give 64 vertices
    // and 96 indices.
    _tmpVertices.resize(static_cast<std::size_t>(S * 4 * (n - 1)));
    _tmpUV.resize(_tmpVertices.size());
    _tmpTriangles.resize(static_cast<std::size_t>(S * 6 * (n - 1)));
    auto at = [&](int i) { return P[static_cast<std::size_t>(i)]; };

    float u = 0;
    std::size_t v = 0, t = 0;
    for (int k = 0; k <= n - 2; ++k) {
        const eng::Vec2 p = at(k), q = at(k + 1);
        eng::Vec2 d = q - p;
        // The directions after and before this segment. At the ends of the line they fall back to
        // d, which makes the turn 0 and the end ring square to the line.
        eng::Vec2 g = k + 2 < n ? at(k + 2) - at(k + 1) : d;
        eng::Vec2 h = k > 0 ? p - at(k - 1) : d;
        // Nearly coincident points give no usable direction, so a longer span reaching one point
        // further is taken instead.
        if (d.LengthSquared() < DegenerateSq && k > 1) d = p - at(k - 2);
        if (g.LengthSquared() < DegenerateSq && k + 2 < n) g = at(k + 2) - p;

        // The ring axis halves the turn at the joint: going from direction (1, 0) to (0, 1) is a
        // 90 degree turn, so the axis points at 45. In the ordinary case the next segment computes
        // the same axis for its start, and the two rings meet without a gap.
        const eng::Vec2 a = UnitAt(SignedAngle(h, d) / 2.f + SignedAngle({1, 0}, h));
        const eng::Vec2 b = UnitAt(SignedAngle(d, g) / 2.f + SignedAngle({1, 0}, d));

        const float startR = RadiusAt(k, n, rs, re);
        const float endR = k < rs ? RadiusAt(k + 1, n, rs, 0) : RadiusAt(k + 1, n, rs, re);
        const eng::Vec3 startOffset{-a.y * startR, a.x * startR, 0};
        const eng::Vec3 endOffset{-b.y * endR, b.x * endR, 0};
        const eng::Vec3 axisA{a.x, a.y, 0}, axisB{b.x, b.y, 0};
        const eng::Vec3 p3{p.x, p.y, 0}, q3{q.x, q.y, 0};

        float u1 = u;
        for (int i = 0; i < S; ++i) {
            // With 8 sides, side 0 spans 67.5 to 112.5 degrees and side 1 starts at 112.5, so
            // neighbours share their edges and the sides close the full circle.
            const float alpha = static_cast<float>(S / 2 + 2 * i - 1) * 180.f / static_cast<float>(S);
            const float beta = static_cast<float>(S / 2 + 2 * i + 1) * 180.f / static_cast<float>(S);
            const std::size_t first = v;
            _tmpVertices[v++] = p3 + eng::Quat::AngleAxis(alpha, axisA) * startOffset;
            _tmpVertices[v++] = p3 + eng::Quat::AngleAxis(beta, axisA) * startOffset;
            _tmpVertices[v++] = q3 + eng::Quat::AngleAxis(alpha, axisB) * endOffset;
            _tmpVertices[v++] = q3 + eng::Quat::AngleAxis(beta, axisB) * endOffset;
            // Side 0 sets the texture advance for the whole segment, so all sides stay aligned. It
            // is measured on that side's diagonal: length 1 with radius 0.25 and 8 sides gives
            // about 1.018, so u grows by about 0.76.
            if (i == 0) u1 = u + 0.75f * eng::Distance(_tmpVertices[first].XY(), _tmpVertices[first + 3].XY());
            const float v0 = static_cast<float>(i) / static_cast<float>(S);
            const float v1 = static_cast<float>(i + 1) / static_cast<float>(S);
            _tmpUV[first] = {u, v0};
            _tmpUV[first + 1] = {u, v1};
            _tmpUV[first + 2] = {u1, v0};
            _tmpUV[first + 3] = {u1, v1};
            const int fv = static_cast<int>(first);
            _tmpTriangles[t++] = fv;
            _tmpTriangles[t++] = fv + 1;
            _tmpTriangles[t++] = fv + 2;
            // Both triangles run the same way round, sharing the edge between the second and third
            // vertex.
            _tmpTriangles[t++] = fv + 1;
            _tmpTriangles[t++] = fv + 3;
            _tmpTriangles[t++] = fv + 2;
        }
        // Carried into the next segment so the texture runs on along the line instead of
        // restarting at each point.
        u = u1;
    }
}

void VolumeLineRenderer::Clear() {
    if (ObtainMesh()) _mesh->Clear();
}

void VolumeLineRenderer::ClearAll() {
    Clear();
    _tmpPoints.clear();
    _tmpVertices.clear();
    _tmpTriangles.clear();
    _tmpUV.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    _tmpVertices.shrink_to_fit();
    _tmpTriangles.shrink_to_fit();
    _tmpUV.shrink_to_fit();
}

}  // namespace game
