/*
 * Checks how an anchor's state drives its collider radius, its two material slots and its hinge.
 * The fixture builds one static anchor at (2, 3) and wires its parts by hand. One test walks
 * through the states; the other hangs a second body on the hinge and runs the physics to see that
 * the link holds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/border/Anchor.h"

namespace {

using game::Anchor;

struct AnchorFixture : ::testing::Test {
    AnchorFixture() {
        engine.AddSystem(physics);
        physics.SetGravity({0, -8});
        auto& e = engine.ActiveScene().CreateEntity("Anchor");
        e.GetTransform().SetLocalPosition({2, 3, 0});
        auto& body = e.AddComponent<eng::phys::Body>();
        // Static, so gravity leaves the anchor in place and the hinge has a fixed support.
        body.SetBodyType(eng::phys::BodyType::Static);
        auto& circle = e.AddComponent<eng::phys::CircleCollider>();
        auto& hinge = e.AddComponent<eng::phys::HingeJoint>();
        // Nothing is connected yet; SetupJoint is what turns the hinge on.
        hinge.SetEnabled(false);
        auto& renderer = e.AddComponent<eng::gfx::MeshRenderer>();
        freeMat = std::make_shared<eng::gfx::Material>(eng::gfx::ShaderKind::Lit, "free");
        usedMat = std::make_shared<eng::gfx::Material>(eng::gfx::ShaderKind::Lit, "used");
        // Slot 0 holds the free material and slot 1 the used one, and the tests tell them apart by
        // name.
        renderer.SetSharedMaterial(freeMat, 0);
        renderer.SetSharedMaterial(usedMat, 1);
        anchor = &e.AddComponent<Anchor>();
        anchor->rb = &body;
        anchor->circleCollider = &circle;
        anchor->joint = &hinge;
        anchor->meshRenderer = &renderer;
        anchor->freeMaterial = freeMat;
        anchor->usedMaterial = usedMat;
    }
    // Reads the shared material's name, so the slot must already be filled.
    std::string Slot(int i) { return anchor->meshRenderer->SharedMaterial(i)->Name(); }

    eng::Engine engine;
    eng::phys::Physics2D physics;
    std::shared_ptr<eng::gfx::Material> freeMat, usedMat;
    Anchor* anchor = nullptr;
};

TEST_F(AnchorFixture, StatesSetMaterialsAndColliderSize) {
    // The fixture passes 0 as z, yet the anchor has to sit at AnchorZ.
    EXPECT_FLOAT_EQ(anchor->GetTransform().LocalPosition().z, Anchor::AnchorZ);
    EXPECT_EQ(anchor->CurrentState(), Anchor::State::Free);
    anchor->SetUsedInDraw();
    EXPECT_EQ(anchor->GetState(), Anchor::State::UsedInDraw);
    // While a stroke holds the anchor, both slots show the free material; slot 1 gets its own back
    // in SetFree.
    EXPECT_EQ(Slot(0), "free");
    EXPECT_EQ(Slot(1), "free");
    anchor->SetUsedWithoutJoint();
    EXPECT_EQ(anchor->GetState(), Anchor::State::Used);
    EXPECT_FLOAT_EQ(anchor->circleCollider->Radius(), Anchor::UsedColliderRadius);
    // Freed again it can be snapped to: full collider and both materials back.
    anchor->SetFree();
    EXPECT_EQ(anchor->GetState(), Anchor::State::Free);
    EXPECT_FLOAT_EQ(anchor->circleCollider->Radius(), Anchor::FreeColliderRadius);
    EXPECT_EQ(Slot(0), "free");
    EXPECT_EQ(Slot(1), "used");
}

TEST_F(AnchorFixture, SetupJointHangsTheLineBodyOnTheAnchor) {
    auto& line = engine.ActiveScene().CreateEntity("Line");
    // Level with the anchor and 2 to its right, which fixes the swing radius checked at the end.
    line.GetTransform().SetLocalPosition({4, 3, 0});
    auto& body = line.AddComponent<eng::phys::Body>();
    line.AddComponent<eng::phys::CircleCollider>().SetRadius(0.3f);
    // This one call has to set the state, enable and connect the hinge, and switch to the used
    // radius.
    anchor->SetupJoint(body);
    EXPECT_EQ(anchor->GetState(), Anchor::State::Used);
    EXPECT_TRUE(anchor->joint->Enabled());
    EXPECT_EQ(anchor->joint->ConnectedBody(), &body);
    EXPECT_FLOAT_EQ(anchor->circleCollider->Radius(), Anchor::UsedColliderRadius);
    // 100 steps of 0.02 make 2 s, in which a free fall at gravity 8 would cover 16 units.
    for (int i = 0; i < 100; ++i) physics.Simulate(0.02f);
    // It swings on the hinge instead of falling away.
    EXPECT_NEAR(eng::Distance(line.GetTransform().Position().XY(), eng::Vec2{2, 3}), 2.f, 0.05f);
}

}  // namespace
