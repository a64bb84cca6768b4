/*
 * Checks an object that turns pointer input into platforms, with one stroke for each pointer id. A
 * pointer-down opens a stroke, drags extend it and a pointer-up removes it from the list. The
 * fixture supplies the templates the parts are made from.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/Physics2D.h"
#include "game/border/DrawPlatformsObject.h"

namespace {

struct Platforms : ::testing::Test {
    Platforms() {
        engine.AddSystem(physics);
        auto& scene = engine.ActiveScene();
        auto& prototypes = scene.CreateEntity("Prototypes");
        // The templates hang under an inactive parent, so they take no part in the scene
        // themselves.
        prototypes.SetActive(false);
        auto& line = scene.CreateEntity("Line", &prototypes);
        line.AddComponent<eng::phys::EdgeCollider>();
        draw = &scene.CreateEntity("Draw").AddComponent<game::DrawPlatformsObject>();
        draw->boundsAndJointsParent = &scene.CreateEntity("Parts");
        draw->boundTemplate = &scene.CreateEntity("Bound", &prototypes);
        draw->jointTemplate = &scene.CreateEntity("Joint", &prototypes);
        draw->lineColliderTemplate = &line;
        // Lower and upper height limits; the drag to y = 20 below is held at 10.
        draw->_bottomY = -10;
        draw->_topY = 10;
    }
    eng::Engine engine;
    eng::phys::Physics2D physics;
    eng::LogCapture log;
    game::DrawPlatformsObject* draw = nullptr;
};

TEST_F(Platforms, EachPointerBuildsItsOwnStrokeOfStraightPieces) {
    draw->OnPointerDown(1, {0, 0});
    draw->OnPointerDown(2, {0, 5});
    draw->OnDrag(1, {2, 0});
    // Continues straight on from (2, 0), so that middle point drops out of the simplified list.
    draw->OnDrag(1, {4, 0});
    draw->OnDrag(1, {4, 20});  // clamped to the top
    draw->OnDrag(2, {3, 5});
    draw->OnDrag(7, {1, 1});   // no such stroke: nothing
    ASSERT_EQ(draw->drawLines.size(), 2u);
    // Refers into drawLines, so it must not be used after the pointer-ups below empty the list.
    const auto& first = draw->drawLines[0];
    ASSERT_EQ(first.pointsSimple.size(), 3u);  // (0,0) (4,0) (4,10)
    EXPECT_EQ(first.pointsSimple[2], (eng::Vec2{4, 10}));
    EXPECT_EQ(first.bounds.size(), 2u);
    EXPECT_EQ(first.joints.size(), 4u);
    // The second piece spans (4, 0) to (4, 10), and its length of 10 is stored as the y scale.
    EXPECT_FLOAT_EQ(first.bounds[1]->GetTransform().LocalScale().y, 10);
    EXPECT_EQ(first.edgeCollider->Points().size(), 3u);
    EXPECT_EQ(log.CountContaining("Points"), 5);
    draw->OnPointerUp(1, {4, 10});
    draw->OnPointerUp(2, {3, 5});
    EXPECT_TRUE(draw->drawLines.empty());
}

}  // namespace
