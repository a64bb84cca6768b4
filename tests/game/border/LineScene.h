/*
 * Base fixture for tests that draw lines. The constructor prepares an inactive template line and a
 * logic component that refers to it; helpers then add walls and anchors, run strokes and advance
 * time. A typical test places its obstacles, calls StartBorderDraw, draws with Stroke or with
 * single pointer events, and calls Step when physics or a delayed removal has to take effect.
 */
#pragma once
// A real engine with physics and tweens, the layer table, a line template and the drawing logic.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/tween/Tweens.h"
#include "game/border/Anchor.h"
#include "game/border/BorderDrawLogic.h"
#include "game/border/BorderObject.h"
#include "game/session/SessionData.h"

namespace game::test {

class LineScene : public ::testing::Test {
protected:
    LineScene() {
        engine.AddSystem(physics);
        engine.AddSystem(tweens);
        // Has to precede the layer lookups by name below and in the helpers.
        eng::phys::Layers::LoadDefault();
        physics.SetGravity({0, -8});
        eng::Entity& lineTemplate = GetScene().CreateEntity("BorderTemplate");
        // Inactive, so the template does not act as a line in the scene.
        lineTemplate.SetActive(false);
        lineTemplate.SetLayer(eng::phys::Layers::NameToLayer("Border"));
        auto& body = lineTemplate.AddComponent<eng::phys::Body>();
        body.SetBodyType(eng::phys::BodyType::Static);
        auto& poly = lineTemplate.AddComponent<eng::phys::PolygonCollider>();
        auto& border = lineTemplate.AddComponent<BorderObject>();
        border.rb.Reset(&body);
        border.polyCollider.Reset(&poly);
        eng::Entity& logicEntity = GetScene().CreateEntity("DrawLogic");
        logic = &logicEntity.AddComponent<BorderDrawLogic>();
        logic->borderTemplate.Reset(&border);
        // The logic works on the fixture's own session, which is how the tests see the line count
        // change.
        logic->Init(session);
    }

    eng::Scene& GetScene() { return engine.ActiveScene(); }

    // The size is the full width and height: (2, 2) at the origin covers -1 to 1 on both axes. The
    // defaults make a solid wall.
    eng::Entity& Wall(eng::Vec2 pos, eng::Vec2 size, const char* layer = "Default", bool trigger = false) {
        eng::Entity& e = GetScene().CreateEntity("Wall");
        e.SetLayer(eng::phys::Layers::NameToLayer(layer));
        e.GetTransform().SetPosition({pos, 0});
        auto& box = e.AddComponent<eng::phys::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return e;
    }

    // Builds an anchor with a body, a collider and a disabled hinge but assigns no mesh renderer,
    // so state and radius can be checked here and materials cannot.
    Anchor& MakeAnchor(eng::Vec2 pos) {
        eng::Entity& e = GetScene().CreateEntity("Anchor");
        e.SetLayer(eng::phys::Layers::NameToLayer("Anchor"));
        e.GetTransform().SetPosition({pos, 0});
        auto& body = e.AddComponent<eng::phys::Body>();
        body.SetBodyType(eng::phys::BodyType::Static);
        auto& circle = e.AddComponent<eng::phys::CircleCollider>();
        circle.SetRadius(Anchor::FreeColliderRadius);
        auto& hinge = e.AddComponent<eng::phys::HingeJoint>();
        hinge.SetEnabled(false);
        auto& anchor = e.AddComponent<Anchor>();
        anchor.rb.Reset(&body);
        anchor.circleCollider.Reset(&circle);
        anchor.joint.Reset(&hinge);
        return anchor;
    }

    // A stroke from the first to the last point, one drag event per point.
    eng::Ref<BorderObject> Stroke(std::initializer_list<eng::Vec2> points) {
        // The list must hold at least one point, since the first is read without a check.
        auto it = points.begin();
        logic->BeginDraw(*it);
        // Taken before the drags, because reaching an anchor can finish the stroke partway
        // through.
        eng::Ref<BorderObject> border(logic->GetCurrentBorder());
        for (++it; it != points.end(); ++it) logic->Drag(*it);
        // Skipped when a drag has already ended the stroke, as happens with a bridge.
        if (logic->IsDrawing()) logic->FinishDraw();
        return border;
    }

    // Allows drawing and sets how many lines are left; it places nothing in the scene.
    void StartBorderDraw(int lines) {
        session.SetBorderPhaseState(BorderPhaseState::Draw);
        session.SetLevelLinesCount(lines);
    }

    // Each step is 0.02 s, physics first and then an engine frame, so Step(30) covers 0.6 s.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            physics.Simulate(0.02f);
            engine.Frame(0.02f);
        }
    }

    eng::Engine engine;
    eng::phys::Physics2D physics;
    eng::tw::Tweens tweens;
    SessionData session;
    // Points to a component in the engine's scene; the fixture does not own it.
    BorderDrawLogic* logic = nullptr;
};

}  // namespace game::test
