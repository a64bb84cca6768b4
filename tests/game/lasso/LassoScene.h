/*
 * Builds a playable lasso round without a window and gives tests the means to drive it. Load must
 * come first, since it creates the level, the balls, the drawing surface and the controllers that
 * the other helpers use. Pointer events then go from the input system through the raycaster to the
 * surface, an accepted loop turns into a rope, and the controllers report back to the listener,
 * which counts outcomes and moves the session phase. Time passes only through Frames, so a test
 * decides exactly how far physics and tweens have come between two checks.
 */
#pragma once
// A headless lasso chunk: real physics stepped like the game manager does, real templates, the real pointer
// routing to the lasso drawing surface, and a listener that moves the session like the game manager.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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
#include "game/lasso/LassoDrawController.h"
#include "game/lasso/LassoGameController.h"
#include "game/lasso/LassoObject.h"
#include "game/lasso/LassoPhaseListener.h"
#include "game/services/SoundsManager.h"

namespace game::test {

// The counters show how often each callback came, which the session phase alone could not tell.
// The session pointer must be set before the first callback; Load does that.
struct LassoOutcomes : LassoPhaseListener {
    SessionData* session = nullptr;
    int squeeze = 0, fail = 0, success = 0;
    void OnLassoSqueeze() override {
        ++squeeze;
        session->SetLassoPhaseState(LassoPhaseState::Squeeze);
    }
    void OnLassoFail() override {
        ++fail;
        session->SetLassoPhaseState(LassoPhaseState::Fail);
    }
    void OnLassoSuccess() override {
        ++success;
        session->SetLassoPhaseState(LassoPhaseState::Success);
    }
};

// Two simulation calls per physics tick, after every other per-step hook (as the game manager does).
struct TwoStepSimulation : eng::Component {
    eng::phys::Physics2D* physics = nullptr;
    int ExecutionOrder() const override { return 1000; }
    // Each call gets the full dt, so bodies move by twice the step: with a dt of 0.02 the physics
    // world advances 0.04 s.
    void PhysicsStep(float dt) override {
        physics->Simulate(dt);
        physics->Simulate(dt);
    }
};

// The whole screen is the lasso drawing surface (while it is active).
struct SurfaceRaycaster : eng::input::UiRaycaster {
    eng::Ref<eng::Entity> surface;
    // The position is ignored. A destroyed or inactive surface gives null, so strokes stop having
    // an effect once the game hides it.
    eng::Entity* RaycastTopmost(eng::Vec2) override {
        eng::Entity* s = surface.Get();
        return s && s->ActiveInHierarchy() ? s : nullptr;
    }
};

class LassoScene : public ::testing::Test {
protected:
    LassoScene() {
        eng::phys::Layers::LoadDefault();
        // Templates name their layers as text, so the layer table is loaded first and this
        // resolver is in place before Load reads a template.
        eng::Resources::SetLayerResolver([](std::string_view name) { return eng::phys::Layers::NameToLayer(name); });
        engine.AddSystem(physics);
        engine.AddSystem(tweens);
        engine.AddSystem(input);
        input.SetUiRaycaster(&raycaster);
        input.SetDragThreshold(0);  // strokes are given in world units here (no camera)
        physics.SetGravity({0, -8});
        physics.SetIterations(8, 8);
        // The capacity is static and outlives a test, so each fixture starts by restoring the
        // default.
        BigBall::SmallBallsCapacity = BigBall::DefaultBallsCapacity;
    }
    // Runs before the members are destroyed, so tweens still in flight are ended while the engine
    // and the scene objects exist. The check covers the case that no tween system is current.
    ~LassoScene() override { eng::tw::Tweens::Current() ? eng::tw::Tweens::Current()->KillAll() : void(); }

    eng::Scene& Scene() { return engine.ActiveScene(); }

    void Load(const std::string& chunkName) {
        eng::LogCapture quiet;
        auto& stepper = Scene().CreateEntity("Physics").AddComponent<TwoStepSimulation>();
        stepper.physics = &physics;
        auto& manager = Scene().CreateEntity("Levels").AddComponent<LevelsManager>();
        level = &Scene().CreateEntity("Level").AddComponent<ChunkedLevel>();
        eng::Entity* chunkTemplate = eng::Resources::LoadTemplate("Levels/Chunked/Lasso/" + chunkName);
        ASSERT_NE(chunkTemplate, nullptr) << chunkName;
        // The level is constructed from the chunk component on the template, and has to exist
        // before the session is pointed at it.
        level->Construct(manager, *chunkTemplate->GetComponent<LassoChunk>());
        session.SetCurrentLevel(*level);
        outcomes.session = &session;

        balls = &Scene().CreateEntity("Balls").AddComponent<BallsManager>();
        for (const char* group : {"Balls/BurstGroup25", "Balls/BurstGroup10"})
            balls->ballsForBigBallExplosion.emplace_back(eng::Resources::LoadTemplate(group)->GetComponent<BallsGroup>());
        sounds = Scene().Instantiate(*eng::Resources::LoadTemplate("Audio/SoundsManager")).GetComponent<SoundsManager>();

        auto& changer = Scene().CreateEntity("LassoChanger").AddComponent<LassoChanger>();
        // The template and the surface have to be in place before the changer is initialised and
        // asked for a controller.
        changer.lassoTemplate = eng::Resources::LoadTemplate("Lasso/LassoController")->GetComponent<LassoGameController>();
        changer.lassoDrawObject = &Scene().CreateEntity("LassoDrawSurface");
        // The raycaster shares the changer's entity, so hiding the surface in the game also cuts
        // off the test's pointer.
        raycaster.surface = changer.lassoDrawObject;
        changer.Init(session, outcomes);
        controller = static_cast<LassoGameController*>(changer.CreateLassoGameController(sounds));
        ASSERT_NE(controller, nullptr);
        drawSurface = changer.lassoDrawObject.Get();
        // The surface was created as a bare entity, so its draw controller can be fetched only
        // after the changer has done its work.
        draw = drawSurface->GetComponent<LassoDrawController>();
        Frames(2);  // big balls start and register
    }

    // One frame is 0.02 s, so 50 frames make a second.
    void Frames(int n) { engine.Advance(n, 0.02f); }
    void Send(eng::input::PointerEvent::Phase phase, eng::Vec2 p) { input.Feed({phase, 0, p}); }

    // A circle stroke starting at its bottom, one pointer event per frame, then the finger lifts or stays.
    void DrawCircle(eng::Vec2 centre, float radius, bool keepHeld = true, int steps = 48) {
        // Step 0 is at -90 degrees and the angle grows counterclockwise. For centre (0, 20) and
        // radius 6 the stroke goes from (0, 14) through (6, 20) at step 12 and (0, 26) at step 24
        // back to (0, 14) at step 48.
        auto at = [&](int i) {
            const float a = -eng::Pi / 2 + 2 * eng::Pi * static_cast<float>(i) / static_cast<float>(steps);
            return centre + eng::Vec2{std::cos(a), std::sin(a)} * radius;
        };
        Send(eng::input::PointerEvent::Phase::Down, at(0));
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Send(eng::input::PointerEvent::Phase::Move, at(i));
            Frames(1);
        }
        // Remembered so that the lift and the next press happen where the stroke ended.
        lastPoint = at(steps);
        if (!keepHeld) Release();
    }
    void Release() {
        Send(eng::input::PointerEvent::Phase::Up, lastPoint);
        Frames(1);
    }
    // Lifts the finger after the drawing (the loop is finished on the up) and presses again to squeeze.
    void DrawLoopAndHold(eng::Vec2 centre, float radius) {
        DrawCircle(centre, radius, false);
        // No Up follows, so the finger counts as held for as long as the test runs frames.
        Send(eng::input::PointerEvent::Phase::Down, lastPoint);
        Frames(1);
    }
    bool Decided() const { return outcomes.fail + outcomes.success > 0; }
    // Gives up quietly after 1500 frames, which is 30 s, so callers have to check the outcome
    // counters themselves.
    void RunUntilDecided(int maxFrames = 1500) {
        for (int f = 0; f < maxFrames && !Decided(); ++f) Frames(1);
    }
    // Asks the controller on every call, because the rope comes into being only when a loop is
    // accepted.
    LassoObject* Rope() const { return controller->GetActiveLasso(); }

    // Declared first, so it is built before the systems added to it and destroyed after them.
    eng::Engine engine;
    eng::phys::Physics2D physics;
    eng::tw::Tweens tweens;
    eng::input::PointerInput input;
    SurfaceRaycaster raycaster;
    SessionData session;
    LassoOutcomes outcomes;
    ChunkedLevel* level = nullptr;
    BallsManager* balls = nullptr;
    SoundsManager* sounds = nullptr;
    LassoGameController* controller = nullptr;
    eng::Entity* drawSurface = nullptr;
    LassoDrawController* draw = nullptr;
    eng::Vec2 lastPoint{};
};

}  // namespace game::test
