/*
 * Checks the tube as it appears on a real mesh renderer: the mesh it writes there, and the colour
 * effects it plays on the renderer's material. The fixture puts both components on one entity and
 * registers the tween system, which moves the colours as the engine is advanced. Colours are read
 * back from the renderer after a set number of small time steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/border/VolumeLineRenderer.h"

namespace {

using eng::Color;

struct TubeOnRenderer : ::testing::Test {
    TubeOnRenderer() {
        engine.AddSystem(tweens);
        auto& e = engine.ActiveScene().CreateEntity("Tube");
        renderer = &e.AddComponent<eng::gfx::MeshRenderer>();
        auto material = std::make_shared<eng::gfx::Material>();
        material->SetColor("_LightColor", base);
        material->SetColor("_ShadowColor", {0.2f, 0.2f, 0.2f, 1});
        renderer->SetSharedMaterial(material);
        tube = &e.AddComponent<game::VolumeLineRenderer>();
        tube->meshRenderer = renderer;
    }
    // Read afresh on each call, so it shows the colour as the tweens have left it.
    Color LightColor() { return renderer->GetMaterial().GetColor("_LightColor"); }

    eng::Engine engine;
    eng::tw::Tweens tweens;
    eng::gfx::MeshRenderer* renderer = nullptr;
    game::VolumeLineRenderer* tube = nullptr;
    const Color base{0.3f, 0.6f, 0.9f, 1};
};

TEST_F(TubeOnRenderer, RebuildsTheRenderersOwnMeshAndClearsIt) {
    const std::vector<eng::Vec2> pts{{0, 0}, {1, 0}, {2, 1}};
    tube->UpdateMesh(pts, 0, 0);
    const auto& mesh = renderer->GetMesh();
    // Three points make two segments. Each has 8 sides of 4 vertices and 6 indices, hence 64
    // vertices and 96 indices.
    EXPECT_EQ(mesh.vertices.size(), 64u);
    EXPECT_EQ(mesh.Triangles().size(), 96u);
    EXPECT_EQ(mesh.uv.size(), 64u);
    EXPECT_EQ(mesh.normals.size(), 64u);
    // Extents are half the size, and the tube is about 2 long in x.
    EXPECT_GT(mesh.GetBounds().extents.x, 0.9f);
    tube->Clear();
    EXPECT_TRUE(renderer->GetMesh().Empty());
    // The scratch lists survive a Clear, so a rebuild starts from storage already grown.
    EXPECT_EQ(tube->Vertices().size(), 64u);
    tube->ClearAll();
    EXPECT_TRUE(tube->Vertices().empty());
}

TEST_F(TubeOnRenderer, FlickFlashesTwiceAfterTheDelayAndEndsOnTheOriginalColour) {
    const Color flash{1, 0.2f, 0, 1};
    // A delay of 0.2 s and then four legs of 0.2 s, there and back twice, so the effect ends at
    // 1.0 s.
    tube->FlickColor(flash, 0.2f, 0.2f);
    const float dt = 0.01f;
    engine.Advance(19, dt);
    EXPECT_EQ(LightColor(), base);  // still waiting
    engine.Advance(21, dt);           // 0.4 s: first leg done
    EXPECT_NEAR(LightColor().r, flash.r, 1e-3f);
    EXPECT_NEAR(LightColor().g, flash.g, 1e-3f);
    engine.Advance(20, dt);  // back
    EXPECT_NEAR(LightColor().b, base.b, 1e-3f);
    // Brings the total to 1.05 s, just past the end of the last leg.
    engine.Advance(45, dt);  // second flash and back
    EXPECT_NEAR(LightColor().r, base.r, 1e-3f);
    EXPECT_NEAR(LightColor().g, base.g, 1e-3f);
}

TEST_F(TubeOnRenderer, FadeShowRaisesBothAlphasFromZero) {
    tube->SetFadeShow();
    // One small step in, the alpha must still be near zero, which shows that the fade does not
    // start from the visible colour.
    engine.Advance(1, 0.01f);
    EXPECT_LT(LightColor().a, 0.1f);
    engine.Advance(60, 0.01f);
    EXPECT_FLOAT_EQ(LightColor().a, 1);
    EXPECT_FLOAT_EQ(renderer->GetMaterial().GetColor("_ShadowColor").a, 1);
    // The fade changes the alpha and leaves the red as it was.
    EXPECT_FLOAT_EQ(LightColor().r, base.r);
}

}  // namespace
