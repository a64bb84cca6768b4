// The decorative shared components on a headless engine: tiled texture coordinates on quads, round
// meshes and polygon shapes, the pulsing scale and the spinner on real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/EngineSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/PupmScale.h"
#include "game/balls/TiledQuad.h"
#include "game/balls/TiledQuadWithCustomMesh.h"
#include "game/balls/UiRotator.h"

namespace game::test {
namespace {

// Holds a headless engine and the helpers for tiled quads. The destructor empties the scene before
// the systems and the engine are destroyed.
class DecorativeUtilities : public ::testing::Test {
protected:
    DecorativeUtilities() : systems(engine) {}
    ~DecorativeUtilities() override { engine.ActiveScene().Clear(); }

    // An inactive entity with a quad renderer: components added to it are created on activation.
    eng::Entity& QuadEntity(eng::Vec3 scale) {
        eng::Entity& e = engine.ActiveScene().CreateEntity("Quad");
        e.SetActive(false);
        // Set while the entity is still inactive, because the tiling is worked out from the scale
        // on activation.
        e.GetTransform().SetLocalScale(scale);
        auto mesh = std::make_shared<eng::gfx::Mesh>();
        eng::gfx::MeshBuilder::Quad(*mesh);
        e.AddComponent<eng::gfx::MeshRenderer>().SetSharedMesh(mesh);
        // Kept so that a test can see whether the mesh handed to the renderer was altered.
        shared = mesh;
        return e;
    }
    static eng::Vec2 MaxUv(const eng::gfx::Mesh& m) {
        // Starts below any real coordinate; a mesh without coordinates would return this value.
        eng::Vec2 best{-1e9f, -1e9f};
        for (const eng::Vec2& uv : m.uv) best = {std::max(best.x, uv.x), std::max(best.y, uv.y)};
        return best;
    }

    eng::Engine engine;
    eng::EngineSystems systems;
    std::shared_ptr<eng::gfx::Mesh> shared;
};

TEST_F(DecorativeUtilities, ATiledQuadRepeatsItsTextureTilesPerUnitTimesPerUnitOfScale) {
    eng::Entity& e = QuadEntity({3, 2, 1});
    auto& tiled = e.AddComponent<TiledQuad>();
    e.SetActive(true);
    auto& renderer = *e.GetComponent<eng::gfx::MeshRenderer>();
    const eng::gfx::Mesh& mesh = *renderer.SharedMesh();
    ASSERT_EQ(mesh.uv.size(), 4u);
    // Two tiles per unit by default: 3 * 2 = 6 across and 2 * 2 = 4 up.
    EXPECT_EQ(MaxUv(mesh), (eng::Vec2{6, 4}));
    for (const eng::Vec2& uv : mesh.uv) EXPECT_TRUE((uv.x == 0 || uv.x == 6) && (uv.y == 0 || uv.y == 4));
    EXPECT_EQ(MaxUv(*shared), (eng::Vec2{1, 1})) << "the shared primitive stays as it was";
    tiled.SetLocalScale(1.5f, 0.5f);
    EXPECT_EQ(e.GetTransform().LocalScale(), (eng::Vec3{1.5f, 0.5f, 1}));
    // The mesh is asked for again after the call: 1.5 * 2 = 3 and 0.5 * 2 = 1.
    EXPECT_EQ(MaxUv(*renderer.SharedMesh()), (eng::Vec2{3, 1}));
}

TEST_F(DecorativeUtilities, ACustomMeshTakesThePolygonsShapeWithTiledCoordinates) {
    eng::Entity& e = engine.ActiveScene().CreateEntity("Plate");
    e.SetActive(false);
    e.AddComponent<eng::gfx::MeshRenderer>();
    const eng::Vec2 l[] = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};  // concave
    // The points are in place before activation, when the mesh is built from them.
    e.AddComponent<eng::phys::PolygonCollider>().SetPoints(l);
    e.AddComponent<TiledQuadWithCustomMesh>();
    e.SetActive(true);
    const eng::gfx::Mesh& mesh = *e.GetComponent<eng::gfx::MeshRenderer>()->SharedMesh();
    ASSERT_GE(mesh.vertices.size(), 6u);
    float area = 0;
    const std::vector<int>& tris = mesh.Triangles(0);
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const eng::Vec3 a = mesh.vertices[tris[i]], b = mesh.vertices[tris[i + 1]], c = mesh.vertices[tris[i + 2]];
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    // The L is 4 * 1 plus 1 * 2, so 6. Filling in the notch up to the convex hull would give 9,
    // and overlapping triangles would also add up to more.
    EXPECT_NEAR(area, 6.f, 1e-4f) << "covers the L exactly";
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // One tile spans 1.2 units measured from the local origin, so x = 4 gets 4 / 1.2, about
        // 3.33.
        EXPECT_NEAR(mesh.uv[i].x, mesh.vertices[i].x / 1.2f, 1e-5f);
        EXPECT_NEAR(mesh.uv[i].y, mesh.vertices[i].y / 1.2f, 1e-5f);
        EXPECT_EQ(mesh.normals[i], (eng::Vec3{0, 0, -1}));
    }
}

TEST_F(DecorativeUtilities, ThePumpSwellsToATenthMoreAndStoppingPutsTheScaleBack) {
    eng::Entity& e = engine.ActiveScene().CreateEntity("Pump");
    e.GetTransform().SetLocalScale({2, 2, 2});
    auto& pump = e.AddComponent<PupmScale>();
    engine.Advance(1);
    EXPECT_TRUE(pump.IsPumping());
    engine.Advance(18);
    // After 19 steps the scale is near its peak of 2 * 1.1; 18 more bring it back down.
    EXPECT_NEAR(e.GetTransform().LocalScale().x, 2.2f, 0.02f);
    engine.Advance(18);
    EXPECT_NEAR(e.GetTransform().LocalScale().x, 2.f, 0.02f) << "and back";
    // Stops partway through the second swell, so the exact 2 below comes from StopPump and not
    // from the cycle's own low point.
    engine.Advance(9);
    pump.StopPump();
    EXPECT_FALSE(pump.IsPumping());
    EXPECT_EQ(e.GetTransform().LocalScale(), (eng::Vec3{2, 2, 2}));
    engine.Advance(30);
    EXPECT_EQ(e.GetTransform().LocalScale(), (eng::Vec3{2, 2, 2}));
    pump.StartPump();
    engine.Advance(9);
    EXPECT_GT(e.GetTransform().LocalScale().x, 2.f);
}

TEST_F(DecorativeUtilities, TheSpinnerTurnsClockwiseOnRealTimeEvenWhilePaused) {
    eng::Entity& e = engine.ActiveScene().CreateEntity("Spinner");
    e.AddComponent<UiRotator>().speed = 90;
    engine.SetPaused(true);
    // Sixty default steps make one second, a quarter turn at 90 degrees a second.
    engine.Advance(60);
    const eng::Vec3 euler = e.GetTransform().LocalRotation().EulerAngles();
    // Clockwise is negative about z, and the angle may be reported as -90 or 270; adding 360 to
    // negatives makes both 270.
    EXPECT_NEAR(euler.z < 0 ? euler.z + 360 : euler.z, 270.f, 0.5f);
}

}  // namespace
}  // namespace game::test
