/*
 * Checks the geometry that MeshBuilder generates and the vertex positions SkinnedMesh blends from
 * its shapes. Sphere and tube go through one helper that compares triangle order with the stored
 * normals, so both must fill in a normal for each vertex. The skinning test builds a two-vertex
 * mesh by hand to keep its sums easy to follow.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SkinnedMesh.h"

using namespace eng;
using namespace eng::gfx;

namespace {

// Every triangle is clockwise seen from outside: its face normal agrees with the vertex normals,
// which point away from the shape's axis.
void ExpectOutwardWinding(const Mesh& m) {
    const auto& t = m.Triangles();
    // A failed assertion leaves just this helper, before the loop could read past the last index.
    ASSERT_EQ(t.size() % 3, 0u);
    for (std::size_t i = 0; i < t.size(); i += 3) {
        Vec3 a = m.vertices[static_cast<std::size_t>(t[i])], b = m.vertices[static_cast<std::size_t>(t[i + 1])],
             c = m.vertices[static_cast<std::size_t>(t[i + 2])];
        // Swapping two corners flips the sign of this product, and a triangle without area gives
        // zero; both fail the check.
        Vec3 face = Cross(b - a, c - a);
        EXPECT_GT(Dot(face, m.normals[static_cast<std::size_t>(t[i])]), 0) << "triangle " << i / 3;
    }
}

TEST(MeshBuilder, SphereHasOutwardNormalsAndBounds) {
    Mesh m;
    MeshBuilder::Sphere(m, 0.5f, 12, 8);
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        EXPECT_NEAR(m.vertices[i].Length(), 0.5f, 1e-5f);
        // A unit normal along the radius gives 0.5, so the limit allows about 11 degrees of
        // deviation.
        EXPECT_GT(Dot(m.normals[i], m.vertices[i]), 0.49f);
    }
    ExpectOutwardWinding(m);
    EXPECT_NEAR(m.GetBounds().extents.x, 0.5f, 1e-5f);
    // Recomputed normals agree with the analytic ones.
    Mesh copy = m;
    copy.RecalculateNormals();
    // Vertices within 0.01 of the poles are left out; elsewhere a cosine of 0.95 allows about 18
    // degrees.
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
        if (std::fabs(m.vertices[i].y) < 0.49f) {
            EXPECT_GT(Dot(copy.normals[i], m.normals[i]), 0.95f);
        }
}

TEST(MeshBuilder, TubeRebuiltInPlaceKeepsItsStorage) {
    Mesh m;
    std::vector<Vec3> points{{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 2, 0}};
    MeshBuilder::Tube(m, points, 0.4f, 8, {}, false);
    // A ring has one vertex more than the tube has sides: 4 × 9 = 36. Three segments of eight
    // sides, with two triangles each, need 144 indices.
    EXPECT_EQ(m.vertices.size(), 4u * 9u);
    EXPECT_EQ(m.Triangles().size(), 3u * 8u * 6u);
    ExpectOutwardWinding(m);
    EXPECT_NEAR(m.GetBounds().Max().z, 0.4f, 1e-4f);
    // The next tube needs 27 vertices where 36 already fit, so rebuilding must not move the
    // buffer.
    const Vec3* storage = m.vertices.data();
    MeshBuilder::Tube(m, std::span(points).first(3), 0.4f, 8, {}, false);
    EXPECT_EQ(m.vertices.data(), storage);
    EXPECT_EQ(m.vertices.size(), 3u * 9u);
    MeshBuilder::Tube(m, points, 0.4f, 8);  // with caps
    ExpectOutwardWinding(m);
}

TEST(SkinnedMesh, DrawsTheWeightedBlendOfItsShapes) {
    Engine engine;
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}};
    mesh->blendShapes = {{"Happy", {{0, 1, 0}, {0, 0, 0}}, {}}, {"Sad", {{0, -2, 0}, {1, 0, 0}}, {}}};
    auto& s = engine.ActiveScene().CreateEntity("cup").AddComponent<SkinnedMesh>();
    s.SetSharedMesh(mesh);
    EXPECT_EQ(s.BlendShapeCount(), 2);
    EXPECT_FALSE(s.HasActiveShapes());
    s.SetBlendShapeWeight(0, 100);
    s.SetBlendShapeWeight(1, 25);
    EXPECT_FLOAT_EQ(s.GetBlendShapeWeight(0), 100);
    // With two shapes, index 5 is out of range and reads as zero.
    EXPECT_FLOAT_EQ(s.GetBlendShapeWeight(5), 0);
    std::vector<Vec3> v, n;
    s.Blend(v, n);
    ASSERT_EQ(v.size(), 2u);
    // Weights are percentages of the offsets: 1 × 1 − 2 × 0.25 = 0.5 here, and 1 + 1 × 0.25 = 1.25
    // for the second vertex.
    EXPECT_EQ(v[0], (Vec3{0, 0.5f, 0}));
    EXPECT_EQ(v[1], (Vec3{1.25f, 0, 0}));
    EXPECT_EQ(mesh->vertices[0], (Vec3{0, 0, 0}));  // the shared mesh is untouched
}

}  // namespace
