/*
 * Times the drawing of a still scene, so the cost measured is rendering alone, with no physics or
 * ball logic. The scene is built once from the three arguments: a grid of balls sharing one mesh
 * and material, then wavy tubes with a mesh each. The timed loop redraws it unchanged, and the
 * counters come from the last frame drawn.
 */
#include <benchmark/benchmark.h>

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

// One frame of shaded balls and tube lines drawn by the SDL software renderer into a 540 × 1170 surface.
void BM_SoftwareFrame(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    const int lines = static_cast<int>(state.range(1));
    const int segments = static_cast<int>(state.range(2));  // ball sphere: segments around, 2/3 as many rings
    Engine engine;
    RenderSystem render;
    engine.AddSystem(render);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1170, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    Scene& scene = engine.ActiveScene();
    Entity& cam = scene.CreateEntity("cam");
    cam.GetTransform().SetLocalPosition({0, 0, -40.5f});
    // Turns a half angle of 16.5 degrees across a 1080 by 1920 picture into the half angle up and
    // down: tan 0.296 / 0.5625 = 0.527, so about 55.5 degrees in full.
    cam.AddComponent<Camera>().fieldOfView = 2 * std::atan(std::tan(16.5f * Deg2Rad) / (1080.f / 1920.f)) * Rad2Deg;

    auto ballMesh = std::make_shared<Mesh>();
    // The ring count is whole-number division: 20 segments give 13 rings, 12 give 8.
    MeshBuilder::Sphere(*ballMesh, 0.5f, segments, segments * 2 / 3);
    auto ballMaterial = std::make_shared<Material>();
    for (int i = 0; i < balls; ++i) {
        Entity& e = scene.CreateEntity("ball");
        // Forty balls a row: 2000 balls fill 50 rows, from y -20 to 19.2.
        e.GetTransform().SetLocalPosition({-11.f + static_cast<float>(i % 40) * 0.56f, -20.f + static_cast<float>(i / 40) * 0.8f, 0});
        e.GetTransform().SetLocalEulerAngles({static_cast<float>(i % 17) * 10.f, static_cast<float>(i % 11) * 15.f, 0});
        auto& r = e.AddComponent<MeshRenderer>();
        r.SetSharedMesh(ballMesh);
        r.SetSharedMaterial(ballMaterial);
        PropertyBlock block;
        block.SetColor("_ILightColor", {0.3f + 0.7f * static_cast<float>(i % 3) / 2, 0.5f, 0.9f, 1});
        block.SetColor("_IShadowColor", {0.1f, 0.1f, 0.4f, 1});
        r.SetPropertyBlock(block);
    }
    auto lineMaterial = std::make_shared<Material>();
    for (int k = 0; k < lines; ++k) {
        auto& r = scene.CreateEntity("line").AddComponent<MeshRenderer>();
        r.SetSharedMaterial(lineMaterial);
        std::vector<Vec3> points;
        for (int i = 0; i < 40; ++i) {
            float x = -10.f + static_cast<float>(i) * 0.5f;
            points.push_back({x, -18.f + static_cast<float>(k) * 2.f + std::sin(x * 0.5f + static_cast<float>(k)), 0.95f});
        }
        MeshBuilder::Tube(r.GetMesh(), points, 0.4f, 8, {}, false);
    }
    render.SetTarget(target);
    render.DrawFrame();  // warm the buffers
    for (auto _ : state) {
        // SDL queues drawing commands, so the flush belongs inside the timed loop; without it
        // rasterising could fall outside the frame that asked for it.
        render.DrawFrame();
        SDL_RenderFlush(target);
    }
    state.counters["triangles"] = render.Stats().triangles;
    state.counters["renderers"] = render.Stats().renderers;
    // The render system lets go of the target before it is destroyed, and the renderer goes before
    // the surface it draws into.
    render.SetTarget(nullptr);
    engine.RemoveSystem(render);
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

}  // namespace

// Args: balls, tube lines, ball mesh segments.
BENCHMARK(BM_SoftwareFrame)
    ->Args({2000, 20, 20})
    ->Args({2000, 20, 12})
    ->Args({500, 20, 20})
    ->Args({0, 20, 20})
    ->Unit(benchmark::kMillisecond);
