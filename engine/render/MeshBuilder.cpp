/*
 * Fills a caller's mesh with a sphere, quad, box or tube. Each builder clears the mesh, sets one
 * submesh, writes vertices with their normals and UVs, and adds triangles without relying on their
 * winding. OrientToNormals then flips those that face against their normals, and the bounds
 * follow. So the normals decide which side is the outside, and a new shape needs correct ones
 * before that call.
 */
#include "engine/render/MeshBuilder.h"

namespace eng::gfx {

void MeshBuilder::OrientToNormals(Mesh& mesh) {
    if (mesh.normals.size() != mesh.vertices.size()) return;
    for (int s = 0; s < mesh.SubmeshCount(); ++s) {
        auto& tris = mesh.MutableTriangles(s);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            auto a = static_cast<std::size_t>(tris[i]), b = static_cast<std::size_t>(tris[i + 1]),
                 c = static_cast<std::size_t>(tris[i + 2]);
            Vec3 face = Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
            // Swapping two corners reverses the winding. A triangle of zero area gives 0 here and
            // is left alone.
            if (Dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0) std::swap(tris[i + 1], tris[i + 2]);
        }
    }
}

void MeshBuilder::Sphere(Mesh& mesh, float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    mesh.Clear();
    mesh.SetSubmeshCount(1);
    auto& tris = mesh.MutableTriangles(0);
    for (int i = 0; i <= rings; ++i) {
        float phi = Pi * static_cast<float>(i) / static_cast<float>(rings);
        // Runs one step past the last segment: the extra column repeats the first position with u
        // = 1, so the texture does not run backwards across the seam.
        for (int j = 0; j <= segments; ++j) {
            float theta = 2 * Pi * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            mesh.vertices.push_back(n * radius);
            mesh.normals.push_back(n);
            mesh.uv.push_back({static_cast<float>(j) / static_cast<float>(segments),
                               1.f - static_cast<float>(i) / static_cast<float>(rings)});
        }
    }
    const int row = segments + 1;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            int a = i * row + j, b = a + 1, c = a + row, d = c + 1;
            // At the poles a whole row shares one point, so one triangle of each cell there would
            // have no area and is left out. The defaults of 20 segments and 14 rings give 315
            // vertices and 520 triangles.
            if (i != 0) tris.insert(tris.end(), {a, b, c});
            if (i != rings - 1) tris.insert(tris.end(), {b, d, c});
        }
    OrientToNormals(mesh);
    mesh.RecalculateBounds();
    mesh.sphereRadius = radius;
}

void MeshBuilder::Quad(Mesh& mesh, float width, float height) {
    mesh.Clear();
    mesh.SetSubmeshCount(1);
    float hx = width / 2, hy = height / 2;
    mesh.vertices = {{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}};
    mesh.normals.assign(4, Vec3{0, 0, -1});
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int tris[] = {0, 1, 2, 0, 2, 3};
    mesh.SetTriangles(tris);
    OrientToNormals(mesh);
    mesh.RecalculateBounds();
}

void MeshBuilder::Box(Mesh& mesh, Vec3 size) {
    mesh.Clear();
    mesh.SetSubmeshCount(1);
    auto& tris = mesh.MutableTriangles(0);
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Each face gets its own four corners, 24 in all, since a corner shared by three faces could
    // not hold three flat normals.
    for (int a = 0; a < 3; ++a)
        for (float sign : {-1.f, 1.f}) {
            Vec3 n = axes[a] * sign;
            Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            int base = static_cast<int>(mesh.vertices.size());
            for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
                Vec3 p = n + u * su + v * sv;
                // The corner lies on a cube from -1 to 1 and is scaled by the half size: for size
                // (2, 4, 6), (1, -1, -1) becomes (1, -2, -3).
                mesh.vertices.push_back(Scale(p, h));
                mesh.normals.push_back(n);
                mesh.uv.push_back({(su + 1) / 2, (sv + 1) / 2});
            }
            // The corners turn the same way for both signs, so OrientToNormals flips the faces on
            // the negative side.
            tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    OrientToNormals(mesh);
    mesh.RecalculateBounds();
}

void MeshBuilder::Tube(Mesh& mesh, std::span<const Vec3> points, float radius, int sides, std::span<const float> radii,
                       bool caps) {
    mesh.Clear();
    mesh.SetSubmeshCount(1);
    const int n = static_cast<int>(points.size());
    // Fewer than two points give no direction, so the mesh is left empty.
    if (n < 2) return;
    sides = std::max(sides, 3);
    auto& tris = mesh.MutableTriangles(0);
    const int ring = sides + 1;
    float u = 0;
    for (int k = 0; k < n; ++k) {
        Vec3 prev = points[static_cast<std::size_t>(std::max(k - 1, 0))];
        Vec3 next = points[static_cast<std::size_t>(std::min(k + 1, n - 1))];
        // An inner point takes the direction between its neighbours, which tilts its ring into the
        // bend; the two ends use their single segment.
        Vec3 t = (next - prev).Normalized();
        if (t.LengthSquared() == 0) t = {1, 0, 0};
        Vec3 side = Cross({0, 0, 1}, t).Normalized();
        // A tube running along z has no usable cross product with z, so y stands in.
        if (side.LengthSquared() == 0) side = {0, 1, 0};
        Vec3 up = Cross(t, side).Normalized();
        float r = k < static_cast<int>(radii.size()) ? radii[static_cast<std::size_t>(k)] : radius;
        // u is the length run so far and not a share from 0 to 1, so a texture keeps its scale on
        // long tubes.
        if (k > 0) u += Distance(points[static_cast<std::size_t>(k)], points[static_cast<std::size_t>(k - 1)]);
        for (int j = 0; j <= sides; ++j) {
            float a = 2 * Pi * static_cast<float>(j) / static_cast<float>(sides);
            Vec3 dir = side * std::cos(a) + up * std::sin(a);
            mesh.vertices.push_back(points[static_cast<std::size_t>(k)] + dir * r);
            mesh.normals.push_back(dir);
            mesh.uv.push_back({u, static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    for (int k = 0; k + 1 < n; ++k)
        for (int j = 0; j < sides; ++j) {
            // With 10 sides a ring holds 11 vertices, so ring 2 starts at 22, and c = a + 11 is
            // the same corner one ring on.
            int a = k * ring + j, b = a + 1, c = a + ring, d = c + 1;
            tris.insert(tris.end(), {a, b, c, b, d, c});
        }
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            int k = end == 0 ? 0 : n - 1;
            Vec3 axis = (points[static_cast<std::size_t>(end == 0 ? 1 : n - 1)] -
                         points[static_cast<std::size_t>(end == 0 ? 0 : n - 2)])
                            .Normalized();
            Vec3 capNormal = end == 0 ? -axis : axis;
            int centre = static_cast<int>(mesh.vertices.size());
            mesh.vertices.push_back(points[static_cast<std::size_t>(k)]);
            mesh.normals.push_back(capNormal);
            mesh.uv.push_back({u * static_cast<float>(end), 0.5f});
            int first = centre + 1;
            for (int j = 0; j <= sides; ++j) {
                // The rim is copied so that the caps get flat normals while the side keeps round
                // ones. k * ring + j finds it because the rings were stored first, in point order.
                mesh.vertices.push_back(mesh.vertices[static_cast<std::size_t>(k * ring + j)]);
                mesh.normals.push_back(capNormal);
                mesh.uv.push_back({u * static_cast<float>(end), static_cast<float>(j) / static_cast<float>(sides)});
            }
            for (int j = 0; j < sides; ++j) tris.insert(tris.end(), {centre, first + j, first + j + 1});
        }
    }
    OrientToNormals(mesh);
    mesh.RecalculateBounds();
}

}  // namespace eng::gfx
