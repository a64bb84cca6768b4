/*
 * Measures how long the render system takes to draw one frame of many styled balls and tube lines
 * on the CPU. The setup builds a camera, the ball looks, the balls and the lines in the active
 * scene, then advances the engine so that the trails exist before timing starts. The timed loop
 * only draws, so each iteration repeats the same still scene. Counters are read from the last
 * frame, and the scene and the render system go before the SDL target they drew into.
 */
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/EngineSystems.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "game/balls/BallsMaterialManager.h"
#include "game/balls/SmallBall.h"

using namespace eng;
using namespace eng::gfx;

namespace {

// One frame of small balls from the real ball template wearing catalogue styles (coloured, coloured with
// an alternative, patterned, templated), falling fast enough to trail, and tube lines, drawn by the SDL
// software renderer into a 540 × 1170 surface.
void BM_StyledBallsFrame(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    const int lines = static_cast<int>(state.range(1));
    Engine engine;
    EngineSystems systems(engine);
    RenderSystem render;
    engine.AddSystem(render);
    Resources::SetLayerResolver([](std::string_view name) { return phys::Layers::NameToLayer(name); });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1170, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    Scene& scene = engine.ActiveScene();
    Entity& cam = scene.CreateEntity("cam");
    cam.GetTransform().SetLocalPosition({0, 0, -40.5f});
    // A half angle of 16.5 degrees across a 1080 × 1920 picture becomes the full angle along its
    // height: 0.296 / 0.5625 = 0.527, whose arctangent doubled is about 55.5 degrees.
    cam.AddComponent<Camera>().fieldOfView = 2 * std::atan(std::tan(16.5f * Deg2Rad) / (1080.f / 1920.f)) * Rad2Deg;

    auto& looks = scene.CreateEntity("Looks").AddComponent<game::BallsMaterialManager>();
    looks.inactiveMaterial = RenderAssets::LoadMaterial("Materials/BallInactive");
    looks.smallBallBaseMaterial = RenderAssets::LoadMaterial("Materials/BallBase");
    looks.smallBallDefaultMesh = RenderAssets::BuiltinMesh("Sphere");
    looks.Init();
    std::vector<const game::SmallBallStyle*> styles;
    for (const char* name : {"Red", "RedBlue", "GreenYellow", "Stripes", "Dots", "Bear"})
        styles.push_back(Resources::LoadAsset<game::SmallBallStyle>(std::string("Styles/Balls/") + name));
    const Entity* ballTemplate = Resources::LoadTemplate("Balls/SmallBall");
    for (int i = 0; i < balls; ++i) {
        Entity& e = scene.Instantiate(*ballTemplate);
        // Rows of 40: x runs from -11 to 10.84, and 2000 balls fill 50 rows from y -20 to 19.2.
        e.GetTransform().SetLocalPosition({-11.f + static_cast<float>(i % 40) * 0.56f, -20.f + static_cast<float>(i / 40) * 0.8f, 0});
        auto* ball = e.GetComponent<game::SmallBall>();
        ball->Init(styles[static_cast<std::size_t>(i) % styles.size()]);
        ball->SetBallScale(0.5f);
        // A kinematic body keeps its set velocity whatever gravity and contacts do, so the balls
        // fall at a steady 9.
        ball->GetBody()->SetBodyType(phys::BodyType::Kinematic);
        ball->GetBody()->SetVelocity({0, -9.f});
    }
    auto lineMaterial = RenderAssets::LoadMaterial("Materials/Line");
    for (int k = 0; k < lines; ++k) {
        auto& r = scene.CreateEntity("line").AddComponent<MeshRenderer>();
        r.SetSharedMaterial(lineMaterial);
        std::vector<Vec3> points;
        for (int i = 0; i < 40; ++i) {
            float x = -10.f + static_cast<float>(i) * 0.5f;
            // Each line sits 2 above the one before, and k also shifts the sine, so neighbouring
            // lines differ in shape.
            points.push_back({x, -18.f + static_cast<float>(k) * 2.f + std::sin(x * 0.5f + static_cast<float>(k)), 0.95f});
        }
        MeshBuilder::Tube(r.GetMesh(), points, 0.4f, 8, {}, false);
    }
    engine.Advance(8);  // the trails fill in
    render.SetTarget(target);
    render.DrawFrame();  // warm the buffers and the pictures
    for (auto _ : state) {
        render.DrawFrame();
        // SDL queues draw calls; without the flush, part of the software drawing could fall
        // outside the timed iteration.
        SDL_RenderFlush(target);
    }
    state.counters["triangles"] = render.Stats().triangles;
    state.counters["renderers"] = render.Stats().renderers;
    state.counters["sprites"] = render.Stats().sprites;
    render.SetTarget(nullptr);
    scene.Clear();
    engine.RemoveSystem(render);
    // The software renderer draws into the surface, so it is destroyed first.
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

}  // namespace

// Args: balls, tube lines.
BENCHMARK(BM_StyledBallsFrame)->Args({2000, 20})->Args({500, 20})->Unit(benchmark::kMillisecond);
