// One lasso squeeze: a 120-element rope round 4 big balls, the cost of one physics tick (the rope's squeeze
// step, both simulation calls and the contact dispatch), with the button held.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/input/UiRaycaster.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallsGroup.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BigBall.h"
#include "game/level/ChunkedLevel.h"
#include "game/level/LassoChunk.h"
#include "game/level/LevelsManager.h"
#include "game/session/SessionData.h"
#include "game/lasso/LassoChanger.h"
#include "game/lasso/LassoGameController.h"
#include "game/lasso/LassoObject.h"
#include "game/lasso/LassoPhaseListener.h"

namespace {

// Copies the rope's outcome into the session, where the benchmark loop reads it to tell when the
// squeeze is over. session must be set before a callback arrives, as none of them checks it.
struct Listener : game::LassoPhaseListener {
    game::SessionData* session = nullptr;
    void OnLassoSqueeze() override { session->SetLassoPhaseState(game::LassoPhaseState::Squeeze); }
    void OnLassoFail() override { session->SetLassoPhaseState(game::LassoPhaseState::Fail); }
    void OnLassoSuccess() override { session->SetLassoPhaseState(game::LassoPhaseState::Success); }
};

// Simulates twice with the full dt, so a tick of 0.02 moves the bodies by 0.04 of simulated time.
struct TwoSteps : eng::Component {
    eng::phys::Physics2D* physics = nullptr;
    int ExecutionOrder() const override { return 1000; }
    void PhysicsStep(float dt) override {
        physics->Simulate(dt);
        physics->Simulate(dt);
    }
};

// Answers any position with the same entity, so a finger anywhere counts as on the surface; with
// no surface, or an inactive one, it hits nothing.
struct WholeScreen : eng::input::UiRaycaster {
    eng::Entity* surface = nullptr;
    eng::Entity* RaycastTopmost(eng::Vec2) override { return surface && surface->ActiveInHierarchy() ? surface : nullptr; }
};

// A lasso chunk with 4 big balls and a drawn loop of 61 points (120 elements) round them, finger held.
struct LassoWorld {
    // Declared first and so destroyed last, after the systems added to it. Addresses of members
    // below are handed out during construction, which is why a LassoWorld is built in place and
    // must not be moved.
    eng::Engine engine;
    eng::phys::Physics2D physics;
    eng::tw::Tweens tweens;
    eng::input::PointerInput input;
    WholeScreen ui;
    game::SessionData session;
    Listener listener;
    game::LassoGameController* controller = nullptr;

    LassoWorld() {
        eng::LogCapture quiet;
        eng::phys::Layers::LoadDefault();
        eng::Resources::SetLayerResolver([](std::string_view n) { return eng::phys::Layers::NameToLayer(n); });
        engine.AddSystem(physics);
        engine.AddSystem(tweens);
        engine.AddSystem(input);
        input.SetUiRaycaster(&ui);
        input.SetDragThreshold(0);
        physics.SetGravity({0, -8});
        physics.SetIterations(8, 8);
        auto& scene = engine.ActiveScene();
        scene.CreateEntity("Physics").AddComponent<TwoSteps>().physics = &physics;
        auto& levels = scene.CreateEntity("Levels").AddComponent<game::LevelsManager>();
        auto& level = scene.CreateEntity("Level").AddComponent<game::ChunkedLevel>();
        level.Construct(levels, *eng::Resources::LoadTemplate("Levels/Chunked/Lasso/L5")->GetComponent<game::LassoChunk>());
        session.SetCurrentLevel(level);
        // Set before the changer gets the listener, since the callbacks write through this
        // pointer.
        listener.session = &session;
        auto& balls = scene.CreateEntity("Balls").AddComponent<game::BallsManager>();
        balls.ballsForBigBallExplosion.emplace_back(
            eng::Resources::LoadTemplate("Balls/BurstGroup25")->GetComponent<game::BallsGroup>());
        auto& changer = scene.CreateEntity("LassoChanger").AddComponent<game::LassoChanger>();
        changer.lassoTemplate =
            eng::Resources::LoadTemplate("Lasso/LassoController")->GetComponent<game::LassoGameController>();
        changer.lassoDrawObject = &scene.CreateEntity("Surface");
        // The raycaster returns the same entity the changer uses as its draw object, so pointer
        // hits land there.
        ui.surface = changer.lassoDrawObject.Get();
        changer.Init(session, listener);
        controller = static_cast<game::LassoGameController*>(changer.CreateLassoGameController(nullptr));
        engine.Advance(2, 0.02f);
        // 60 spacings of 1.0 on a circle: circumference 60.
        const float r = 60.f / (2 * eng::Pi);
        const eng::Vec2 c{0, 19};
        // 240 moves over a length of 60 are 0.25 apart, four to each rope spacing.
        const int steps = 240;
        auto at = [&](int i) {
            // Starts at the lowest point, about (0, 9.45), and i = 240 comes back to it, so the
            // loop closes.
            const float a = -eng::Pi / 2 + 2 * eng::Pi * static_cast<float>(i) / steps;
            return c + eng::Vec2{std::cos(a), std::sin(a)} * r;
        };
        using Phase = eng::input::PointerEvent::Phase;
        input.Feed({Phase::Down, 0, at(0)});
        engine.Advance(1, 0.02f);
        // All moves are fed before one advance, so the whole loop is drawn within a single frame.
        for (int i = 1; i <= steps; ++i) input.Feed({Phase::Move, 0, at(i)});
        engine.Advance(1, 0.02f);
        input.Feed({Phase::Up, 0, at(steps)});
        engine.Advance(1, 0.02f);
        // No Up follows this press, so the finger stays down through the measured ticks.
        input.Feed({Phase::Down, 0, at(steps)});
        engine.Advance(4, 0.02f);  // start-up frames of the rope
    }
    // Needs an active rope; the benchmark checks for one before the first call.
    int Elements() const { return static_cast<int>(controller->GetActiveLasso()->GetElements0().size()); }
};

void BM_LassoSqueeze120Elements4Balls(benchmark::State& state) {
    auto world = std::make_unique<LassoWorld>();
    if (!world->controller->GetActiveLasso()) {
        state.SkipWithError("no rope");
        return;
    }
    state.counters["elements"] = world->Elements();
    int ticks = 0;
    for (auto _ : state) {
        // One frame of exactly one fixed tick.
        world->engine.Advance(1, 0.02f);
        ++ticks;
        // A rope of 100 elements or fewer, or one past its squeeze, no longer costs what is being
        // measured, so a fresh world replaces it with the clock stopped. At 101 elements the loop
        // goes on with the same rope.
        if (world->Elements() <= 100 || world->session.GetLassoPhaseState() != game::LassoPhaseState::Squeeze) {
            state.PauseTiming();
            world = std::make_unique<LassoWorld>();
            state.ResumeTiming();
        }
    }
    state.counters["ticks"] = ticks;
}
BENCHMARK(BM_LassoSqueeze120Elements4Balls)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
