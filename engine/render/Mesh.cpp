/*
 * Manages vertex data and per-submesh index lists, and derives bounds, normals and tangents from
 * them. Nothing is recalculated on its own: after changing vertices or triangles, call the
 * Recalculate methods needed. Normals come before tangents, because tangents are made
 * perpendicular to them. The list of submeshes may be longer than the submesh count but not
 * shorter; lists past the count are kept empty as spare storage.
 */
#include "engine/render/Mesh.h"

namespace eng::gfx {

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    tangents.clear();
    // Clears the inner lists and not the outer one, which would free their storage. The submesh
    // count, name and blend shapes stay.
    for (auto& s : _submeshes) s.clear();
    _bounds = {};
    sphereRadius = 0;
}

void Mesh::SetSubmeshCount(int count) {
    if (count < 1) count = 1;
    _submeshCount = count;
    // Growing may move the lists, so a reference taken earlier from Triangles or MutableTriangles
    // must not be used afterwards.
    if (static_cast<int>(_submeshes.size()) < count) _submeshes.resize(static_cast<std::size_t>(count));
    for (std::size_t i = static_cast<std::size_t>(count); i < _submeshes.size(); ++i) _submeshes[i].clear();
}

void Mesh::SetTriangles(std::span<const int> triangles, int submesh) {
    if (submesh >= _submeshCount) SetSubmeshCount(submesh + 1);
    auto& dst = _submeshes[static_cast<std::size_t>(submesh)];
    dst.assign(triangles.begin(), triangles.end());
}

const std::vector<int>& Mesh::Triangles(int submesh) const {
    static const std::vector<int> none;
    return submesh >= 0 && submesh < _submeshCount ? _submeshes[static_cast<std::size_t>(submesh)] : none;
}

std::vector<int>& Mesh::MutableTriangles(int submesh) {
    if (submesh >= _submeshCount) SetSubmeshCount(submesh + 1);
    return _submeshes[static_cast<std::size_t>(submesh)];
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        _bounds = {};
        return;
    }
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    _bounds.center = (lo + hi) * 0.5f;
    _bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3{});
    const int n = static_cast<int>(vertices.size());
    for (int s = 0; s < _submeshCount; ++s) {
        const auto& tris = _submeshes[static_cast<std::size_t>(s)];
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            int a = tris[i], b = tris[i + 1], c = tris[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            // The cross product's length is twice the triangle's area, so larger triangles weigh
            // more in the sum.
            Vec3 face = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vec3& v : normals) v = v.Normalized();
}

void Mesh::RecalculateTangents() {
    // Vertices that get no usable tangent below keep this default.
    tangents.assign(vertices.size(), Vec4{1, 0, 0, 1});
    if (uv.size() != vertices.size()) return;
    std::vector<Vec3> tan(vertices.size()), bit(vertices.size());
    const int n = static_cast<int>(vertices.size());
    for (int s = 0; s < _submeshCount; ++s) {
        const auto& tris = _submeshes[static_cast<std::size_t>(s)];
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            int a = tris[i], b = tris[i + 1], c = tris[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            Vec3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
            Vec2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            // A triangle with almost no area in UV space has no clear u direction, and dividing by
            // its determinant would blow up.
            if (std::fabs(det) < 1e-12f) continue;
            float r = 1.f / det;
            // Solves the edges for the directions of rising u and v. Edges (2, 0, 0) and (0, 2, 0)
            // with UV steps (1, 0) and (0, 1) give t = (2, 0, 0) and bt = (0, 2, 0).
            Vec3 t = (e1 * d2.y - e2 * d1.y) * r;
            Vec3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (int k : {a, b, c}) {
                tan[k] += t;
                bit[k] += bt;
            }
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vec3 nrm = i < normals.size() ? normals[i] : Vec3{0, 0, -1};
        // Removes the part along the normal, leaving the tangent in the surface plane.
        Vec3 t = (tan[i] - nrm * Dot(nrm, tan[i])).Normalized();
        if (t.LengthSquared() == 0) continue;
        // The sign tells which way v runs. In the example above with the normal (0, 0, -1), the
        // cross product points to -y, against bt, so w is -1.
        float w = Dot(Cross(nrm, t), bit[i]) < 0 ? -1.f : 1.f;
        tangents[i] = {t.x, t.y, t.z, w};
    }
}

int Mesh::BlendShapeIndex(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

}  // namespace eng::gfx
