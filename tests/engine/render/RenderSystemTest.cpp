#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

using namespace eng;
using namespace eng::gfx;

namespace {

// A 90 × 195 software target looking at the play plane from z = -20.
struct SoftwareTarget : ::testing::Test {
    Engine engine;
    RenderSystem render;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 90, 195, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    std::shared_ptr<Mesh> sphere = std::make_shared<Mesh>();

    void SetUp() override {
        ASSERT_TRUE(target);
        engine.AddSystem(render);
        Entity& cam = engine.ActiveScene().CreateEntity("cam");
        cam.GetTransform().SetLocalPosition({0, 0, -20});
        cam.AddComponent<Camera>().backgroundColor = Color::Black();
        MeshBuilder::Sphere(*sphere, 2, 16, 12);
    }
    void TearDown() override {
        render.SetTarget(nullptr);
        engine.RemoveSystem(render);
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
        Screen::SetSize(540, 1170);
    }
    MeshRenderer& Ball(Vec3 at, Color color, int order = 0) {
        Entity& e = engine.ActiveScene().CreateEntity("ball");
        e.GetTransform().SetLocalPosition(at);
        auto& r = e.AddComponent<MeshRenderer>();
        r.SetSharedMesh(sphere);
        auto m = std::make_shared<Material>(ShaderKind::Unlit);
        m->SetMainColor(color);
        r.SetSharedMaterial(m);
        r.sortingOrder = order;
        return r;
    }
    SDL_Color Pixel(int x, int y) {
        SDL_RenderFlush(target);
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    SDL_Color Centre() { return Pixel(45, 97); }
};

TEST_F(SoftwareTarget, NearerObjectsCoverFartherOnes) {
    Ball({0, 0, 0}, {1, 0, 0, 1});
    auto& blue = Ball({0, 0, 4}, {0, 0, 1, 1});
    render.SetTarget(target);
    engine.Frame(1.f / 60);
    EXPECT_GT(Centre().r, 200);
    EXPECT_LT(Centre().b, 50);
    blue.GetTransform().SetLocalPosition({0, 0, -4});
    render.DrawFrame();
    EXPECT_GT(Centre().b, 200);
    EXPECT_LT(Centre().r, 50);
    EXPECT_GT(render.Stats().triangles, 0);
    // A higher sorting order draws later whatever the depth.
    blue.sortingOrder = -1;
    render.DrawFrame();
    EXPECT_GT(Centre().r, 200);
}

TEST_F(SoftwareTarget, OnlyFrontFacesAndVisibleRenderersDraw) {
    auto& ball = Ball({0, 0, 0}, {0, 1, 0, 1});
    render.SetTarget(target);
    render.DrawFrame();
    int all = render.Stats().triangles;
    // Roughly half of a sphere faces the camera.
    EXPECT_LT(all, static_cast<int>(sphere->Triangles().size() / 3) * 6 / 10);
    ball.doubleSided = true;
    render.DrawFrame();
    EXPECT_GT(render.Stats().triangles, all);
    ball.SetEnabled(false);
    render.DrawFrame();
    EXPECT_EQ(render.Stats().renderers, 0);
    EXPECT_LT(Centre().g, 50);
}

TEST_F(SoftwareTarget, OverlaysDrawAfterTheWorldInTheirOrder) {
    Ball({0, 0, 0}, {1, 0, 0, 1});
    std::vector<int> calls;
    render.AddOverlay(2, [&](SDL_Renderer* r, int w, int h) {
        calls.push_back(2);
        EXPECT_EQ(w, 90);
        EXPECT_EQ(h, 195);
        SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
        SDL_Rect rect{40, 90, 10, 10};
        SDL_RenderFillRect(r, &rect);
    });
    int first = render.AddOverlay(1, [&](SDL_Renderer*, int, int) { calls.push_back(1); });
    render.SetTarget(target);
    render.DrawFrame();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_GT(Centre().g, 200);
    render.RemoveOverlay(first);
    render.DrawFrame();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(SoftwareTarget, WithoutATargetNothingIsDrawn) {
    Ball({0, 0, 0}, {1, 0, 0, 1});
    engine.Advance(3, 1.f / 60);
    EXPECT_EQ(render.Stats().renderers, 0);
    EXPECT_EQ(Centre().r, 0);
}

}  // namespace
