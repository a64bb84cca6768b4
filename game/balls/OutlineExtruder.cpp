/*
 * Builds closed 2D outlines for basic shapes and extrudes them into mesh geometry with normals.
 * Append cleans the outline, works out normals per edge and per corner, moves a copy of the
 * outline inward for the rim, then adds wall, rim and front face to submesh 0. Its outward normals
 * depend on counter-clockwise order, which the outline builders produce. Repeated calls on one
 * mesh add to what is there, and the closing orientation pass needs all normals in place.
 */
#include "game/balls/OutlineExtruder.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/Polygon.h"
#include "engine/geometry/ConvexDecomposition.h"
#include "engine/render/MeshBuilder.h"

namespace game {
namespace {
using eng::Vec2;
using eng::Vec3;

constexpr float SharpCornerCos = 0.82f;  // corners sharper than about 35 degrees keep split normals

// Turns the edge a quarter turn clockwise, which points outward only on a counter-clockwise
// outline: the bottom edge (1, 0) gives (0, -1).
Vec2 OutwardNormal(Vec2 from, Vec2 to) {
    Vec2 e = to - from;
    return Vec2{e.y, -e.x}.Normalized();
}

// Indices count from the vertex total before the push, so quads can follow existing geometry.
// Texture coordinates are plain x and y, so they stay constant along the wall's depth.
void AddQuad(eng::gfx::Mesh& mesh, const Vec3 (&v)[4], const Vec3 (&n)[4]) {
    const int base = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(v[i]);
        mesh.normals.push_back(n[i]);
        mesh.uv.push_back({v[i].x, v[i].y});
    }
    auto& tris = mesh.MutableTriangles(0);
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

std::vector<Vec2> OutlineExtruder::RoundedRect(Vec2 center, Vec2 size, float cornerRadius, int cornerSegments) {
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // Staying below the full half extent leaves a straight piece between neighbouring arcs, so
    // their end points stay apart: a 4 by 2 rectangle with radius 5 gets 0.98.
    const float r = std::clamp(cornerRadius, 0.f, std::min(hx, hy) * 0.98f);
    std::vector<Vec2> out;
    if (r < 1e-4f || cornerSegments < 1) {
        out = {center + Vec2{hx, -hy}, center + Vec2{hx, hy}, center + Vec2{-hx, hy}, center + Vec2{-hx, -hy}};
        return out;
    }
    const Vec2 corners[4] = {{hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
    for (int c = 0; c < 4; ++c) {
        const float start = -90.f + 90.f * static_cast<float>(c);
        // Both ends of the quarter arc are included, so 4 segments give 5 points per corner and 20
        // in all.
        for (int k = 0; k <= cornerSegments; ++k) {
            const float a = (start + 90.f * static_cast<float>(k) / static_cast<float>(cornerSegments)) * eng::Deg2Rad;
            out.push_back(center + corners[c] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    }
    return out;
}

std::vector<Vec2> OutlineExtruder::Circle(Vec2 center, float radius, int segments) {
    segments = std::max(segments, 6);
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.f * eng::Pi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(center + Vec2{std::cos(a), std::sin(a)} * std::fabs(radius));
    }
    return out;
}

std::vector<Vec2> OutlineExtruder::Ribbon(std::span<const Vec2> input, float halfWidth, int capSegments) {
    std::vector<Vec2> p;
    // Near-duplicate neighbours are dropped because a segment without length has no direction to
    // offset from.
    for (Vec2 v : input)
        if (p.empty() || (v - p.back()).LengthSquared() > 1e-8f) p.push_back(v);
    std::vector<Vec2> out;
    if (p.size() < 2 || halfWidth <= 0) return out;
    const std::size_t n = p.size();
    auto dir = [&](std::size_t i) { return (p[i + 1] - p[i]).Normalized(); };  // segment i
    auto left = [](Vec2 d) { return Vec2{-d.y, d.x}; };
    std::vector<Vec2> offset(n);  // towards the left side, miter length included
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0 || i + 1 == n) {
            offset[i] = left(dir(i == 0 ? 0 : n - 2)) * halfWidth;
            continue;
        }
        const Vec2 l0 = left(dir(i - 1)), l1 = left(dir(i));
        Vec2 m = (l0 + l1).Normalized();
        if (m.LengthSquared() == 0) m = l1;
        // Dividing by the cosine keeps both edges halfWidth away from the line: a right-angle turn
        // has 0.707 and gives 1.41 half widths. The floor of 0.35 limits spikes on tight turns to
        // about 2.86.
        offset[i] = m * (halfWidth / std::max(Dot(m, l1), 0.35f));
    }
    capSegments = std::max(capSegments, 1);
    // The right side runs forward, the end cap turns from -90 to 90 degrees, the left side runs
    // back and the start cap closes the loop, which makes it counter-clockwise. The caps skip
    // their end angles because the side points already lie there.
    for (std::size_t i = 0; i < n; ++i) out.push_back(p[i] - offset[i]);
    const Vec2 dEnd = dir(n - 2), dStart = dir(0);
    for (int k = 1; k < capSegments; ++k)
        out.push_back(p[n - 1] + eng::Rotate(dEnd, -90.f + 180.f * static_cast<float>(k) / static_cast<float>(capSegments)) * halfWidth);
    for (std::size_t i = n; i-- > 0;) out.push_back(p[i] + offset[i]);
    for (int k = 1; k < capSegments; ++k)
        out.push_back(p[0] + eng::Rotate(dStart, 90.f + 180.f * static_cast<float>(k) / static_cast<float>(capSegments)) * halfWidth);
    return out;
}

bool OutlineExtruder::Append(eng::gfx::Mesh& mesh, std::span<const Vec2> outline, const Settings& settings) {
    const std::vector<Vec2> p = eng::CleanPolygon(outline, 1e-4f);
    const std::size_t n = p.size();
    if (n < 3) return false;
    const float area = eng::PolygonArea(p);
    if (area <= 1e-6f) return false;
    float perimeter = 0;
    for (std::size_t i = 0; i < n; ++i) perimeter += eng::Distance(p[i], p[(i + 1) % n]);

    std::vector<Vec2> edgeNormal(n), smooth(n);
    std::vector<bool> sharp(n);
    for (std::size_t i = 0; i < n; ++i) edgeNormal[i] = OutwardNormal(p[i], p[(i + 1) % n]);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 before = edgeNormal[(i + n - 1) % n], after = edgeNormal[i];
        smooth[i] = (before + after).Normalized();
        // Opposite normals cancel out at a spike, so the following edge decides.
        if (smooth[i].LengthSquared() == 0) smooth[i] = after;
        sharp[i] = Dot(before, after) < SharpCornerCos;
    }

    // The rim may not eat the shape: keep it well inside the shape's mean half thickness.
    float bevel = std::clamp(settings.bevel, 0.f, std::min(0.4f * 2.f * area / perimeter, settings.depth * 0.5f));
    std::vector<Vec2> inset(p);
    if (bevel > 1e-4f) {
        // Dividing by the cosine moves the edges, not the corners, inward by the bevel: at a
        // square corner 0.15 becomes 0.212 along the diagonal.
        for (std::size_t i = 0; i < n; ++i)
            inset[i] = p[i] - smooth[i] * (bevel / std::max(Dot(smooth[i], edgeNormal[i]), 0.35f));
        // Rim quads pair inset[i] with p[i], so an inset that lost points or area is replaced by
        // the full outline without a rim.
        if (eng::CleanPolygon(inset, 1e-4f).size() != n || eng::PolygonArea(inset) <= 1e-6f) {
            inset = p;
            bevel = 0;
        }
    } else {
        bevel = 0;
    }

    const float zFront = settings.zOffset - settings.depth * 0.5f;
    const float zBack = settings.zOffset + settings.depth * 0.5f;
    const float zRim = zFront + bevel;
    mesh.SetSubmeshCount(std::max(mesh.SubmeshCount(), 1));

    // Side wall, then the rim, then the face: the face is nearest and is drawn last.
    auto sideNormal = [&](std::size_t vertex, std::size_t edge) {
        // A sharp corner takes the edge's own normal, so its two walls shade separately; a smooth
        // one shares the average across both.
        return sharp[vertex] ? edgeNormal[edge] : smooth[vertex];
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const Vec2 ni = sideNormal(i, i), nj = sideNormal(j, i);
        AddQuad(mesh, {Vec3(p[i], zRim), Vec3(p[j], zRim), Vec3(p[j], zBack), Vec3(p[i], zBack)},
                {Vec3(ni, 0), Vec3(nj, 0), Vec3(nj, 0), Vec3(ni, 0)});
    }
    if (bevel > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const Vec2 ni = sideNormal(i, i), nj = sideNormal(j, i);
            // Normals lean sideways at the outer edge and towards the camera at the inner one, so
            // the flat strip shades as if rounded.
            auto outer = [](Vec2 v) { return Vec3(v.x, v.y, -0.55f).Normalized(); };
            auto inner = [](Vec2 v) { return Vec3(v.x * 0.35f, v.y * 0.35f, -1.f).Normalized(); };
            AddQuad(mesh, {Vec3(inset[i], zFront), Vec3(inset[j], zFront), Vec3(p[j], zRim), Vec3(p[i], zRim)},
                    {inner(ni), inner(nj), outer(nj), outer(ni)});
        }
    }
    eng::ConvexDecomposition::Options options;
    options.maxVertices = 1 << 20;
    options.weldDistance = 1e-4f;
    auto& tris = mesh.MutableTriangles(0);
    for (const auto& piece : eng::ConvexDecomposition(options).Decompose(inset)) {
        const int base = static_cast<int>(mesh.vertices.size());
        for (Vec2 v : piece) {
            mesh.vertices.push_back(Vec3(v, zFront));
            mesh.normals.push_back({0, 0, -1});
            mesh.uv.push_back(v);
        }
        // A fan from the first vertex covers a convex piece: 5 vertices give 3 triangles.
        for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) tris.insert(tris.end(), {base, base + k, base + k + 1});
    }
    eng::gfx::MeshBuilder::OrientToNormals(mesh);
    return true;
}

}  // namespace game
