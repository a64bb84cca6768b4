// Ball counts from 240 to 4000 falling into a real border chunk across two drawn lines: milliseconds of
// physics per tick and of software drawing (540 × 1170) per frame, to show how the cost grows.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/Summary.h"
#include "engine/content/Resources.h"
#include "bench/PhysicsStepper.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/border/BorderObject.h"

namespace {

using Clock = std::chrono::steady_clock;
// Seconds of game time per tick; 100 frames of one tick each make 2 seconds.
constexpr float Step = 0.02f;
constexpr int Frames = 100;  // two seconds of play: the balls fall, hit the lines and pile up


// A drawn line as the game makes it: a static body of one convex piece per segment and a tube mesh.
void Line(eng::Scene& scene, const std::vector<eng::Vec2>& points) {
    // The entity carries the line's depth, so the tube's points below stay at local z 0. Collider
    // pieces and tube are both built from the same points and the same 0.4; change them together,
    // or the balls will stop somewhere other than at the drawn line.
    eng::Entity& e = scene.CreateEntity("Line");
    e.SetLayer(eng::phys::Layers::NameToLayer("Border"));
    e.GetTransform().SetLocalPosition({0, 0, game::BorderObject::LineZ});
    e.AddComponent<eng::phys::Body>().SetBodyType(eng::phys::BodyType::Static);
    auto& poly = e.AddComponent<eng::phys::PolygonCollider>();
    const auto pieces = game::BorderObject::EvalSegmentPieces(points, 0.4f);
    poly.SetPathCount(static_cast<int>(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) poly.SetPath(static_cast<int>(i), pieces[i]);
    auto& r = e.AddComponent<eng::gfx::MeshRenderer>();
    r.SetSharedMaterial(eng::gfx::RenderAssets::LoadMaterial("Materials/Line"));
    std::vector<eng::Vec3> tube;
    for (eng::Vec2 p : points) tube.push_back({p.x, p.y, 0});
    eng::gfx::MeshBuilder::Tube(r.GetMesh(), tube, 0.4f, 8, {}, false);
}

std::vector<eng::Vec2> Stroke(eng::Vec2 from, eng::Vec2 to) {
    std::vector<eng::Vec2> points;
    const int n = static_cast<int>(eng::Distance(from, to) / 0.6f) + 1;
    for (int i = 0; i <= n; ++i) points.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
    return points;
}

// Builds the whole scene anew for each run, so a second run starts with falling balls and not with
// the pile the first one left. Ticks and drawing are timed apart within each frame.
void BM_BallSweep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Start far above any real time, so the first run's figures replace them through std::min.
    double physicsMs = 1e30, drawMs = 1e30;
    int sprites = 0;
    const int runs = n <= 1000 ? 2 : 1;  // the big counts take long enough once
    for (auto _ : state)
        for (int run = 0; run < runs; ++run) {
            eng::LogCapture quiet;
            eng::Engine engine;
            eng::phys::Physics2D physics;
            engine.AddSystem(physics);
            eng::tw::Tweens tweens;
            engine.AddSystem(tweens);
            eng::gfx::RenderSystem render;
            engine.AddSystem(render);
            // Layer names are loaded before the resolver, the templates and Line, since Line looks
            // up "Border" by name.
            eng::phys::Layers::LoadDefault();
            eng::Resources::SetLayerResolver([](std::string_view l) { return eng::phys::Layers::NameToLayer(l); });
            physics.SetGravity({0, -8});
            physics.SetIterations(8, 3);
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1170, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
            eng::gfx::Screen::SetSize(540, 1170);
            eng::Scene& scene = engine.ActiveScene();
            eng::Entity& cam = scene.CreateEntity("Camera");
            cam.GetTransform().SetLocalPosition({0, 2, -40.5f});
            // The field of view is derived from a 16.5 degree half angle across a 1080 by 1920
            // picture, about 55.5 degrees up and down.
            cam.AddComponent<eng::gfx::Camera>().fieldOfView =
                2 * std::atan(std::tan(16.5f * eng::Deg2Rad) / (1080.f / 1920.f)) * eng::Rad2Deg;
            scene.CreateEntity("Physics").AddComponent<bench::PhysicsStepper>().physics = &physics;
            auto& balls = scene.CreateEntity("Balls").AddComponent<game::BallsManager>();
            game::SmallBall* ballTemplate = eng::Resources::LoadTemplate("Balls/SmallBall")->GetComponent<game::SmallBall>();
            balls.SetBallTemplate(ballTemplate);
            scene.Instantiate(*eng::Resources::LoadTemplate("Levels/Chunked/Border/B2"));
            Line(scene, Stroke({-9, 6}, {3, 1}));
            Line(scene, Stroke({9, -3}, {-3, -8}));
            // Balls in rows across the chunk's width above the screen, smaller as there are more of them.
            const float spacing = n <= 1000 ? 0.6f : 0.45f;
            // The division is cut to a whole number: 0.6 as a float is slightly above 0.6, so 18 /
            // 0.6 falls just under 30 and gives 29 a row, while 0.45 gives 40. 1000 balls thus
            // stand in 35 rows and 4000 in 100.
            const int perRow = static_cast<int>(18.f / spacing);
            for (int i = 0; i < n; ++i) {
                // Every second row is shifted by 0.1, so balls do not start exactly above those of
                // the row below.
                const float x = -9.f + spacing * static_cast<float>(i % perRow) + 0.1f * static_cast<float>((i / perRow) % 2);
                game::SmallBall* b = balls.CreateBall(*ballTemplate, nullptr, {x, 14.f + spacing * static_cast<float>(i / perRow), 0});
                // CreateBall's result is checked for null before use. The scale is 0.8 of the
                // spacing, 0.48 or 0.36, so it shrinks along with the grid.
                if (b) b->SetBallScale(spacing * 0.8f);
            }
            render.SetTarget(target);
            double physicsSeconds = 0, drawSeconds = 0;
            int ticks = 0;
            for (int f = 0; f < Frames; ++f) {
                // SimulateSeconds is a running total, so the difference around Advance is this
                // tick's physics without the rest of the frame's work.
                const double before = physics.SimulateSeconds();
                engine.Advance(1, Step);  // one tick a frame; the frame draws into the target
                physicsSeconds += physics.SimulateSeconds() - before;
                ++ticks;
                // Drawing gets a call of its own between two clock readings. SDL queues commands,
                // so the flush must come before the second reading for their cost to count.
                const auto t0 = Clock::now();
                render.DrawFrame();
                SDL_RenderFlush(target);
                drawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            }
            // Taken after the last frame, so it tells how many sprites were drawn at the end of
            // the run, not an average.
            sprites = render.Stats().sprites;
            // Saved after the timed frames, so writing the picture adds nothing to the figures,
            // and only for the first run, since both would use the same file name.
            if (const char* dir = std::getenv("LASSODROP_BENCH_SHOTS"); dir && *dir && run == 0)
                IMG_SavePNG(surface, (std::string(dir) + "/sweep-" + std::to_string(n) + ".png").c_str());
            // Seconds over the whole run become milliseconds per tick: 0.25 s over 100 ticks is
            // 2.5 ms. Each minimum is kept by itself, so the two figures may come from different
            // runs.
            physicsMs = std::min(physicsMs, physicsSeconds * 1000.0 / ticks);
            drawMs = std::min(drawMs, drawSeconds * 1000.0 / Frames);
            // The target is detached before it is destroyed, the scene is cleared while the
            // physics and tween systems still exist, and the renderer goes before the surface it
            // draws into.
            render.SetTarget(nullptr);
            engine.RemoveSystem(render);
            scene.Clear();
            SDL_DestroyRenderer(target);
            SDL_FreeSurface(surface);
        }
    state.counters["physics_ms"] = physicsMs;
    state.counters["draw_ms"] = drawMs;
    state.counters["balls_drawn"] = sprites;
    bench::Summary("sweep balls=%d physics_ms=%.2f draw_ms=%.2f balls_on_screen=%d", n, physicsMs, drawMs, sprites);
}

}  // namespace

// The fastest of two runs (one from 2000 balls); both parts measured over the same 100 frames.
BENCHMARK(BM_BallSweep)->Arg(240)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(1)->Unit(benchmark::kSecond);
