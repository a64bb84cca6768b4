/*
 * Loads lasso, ball and chunk templates and checks them as content, without playing a level. One
 * parameterised test loads each listed path and fails on a missing template or a logged error. The
 * other compares the parts of each lasso chunk with a table, then checks the references held by
 * the rope and controller templates. Both set up the layers and the layer resolver before their
 * first load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "game/balls/BallsGroup.h"
#include "game/balls/BigBall.h"
#include "game/level/LassoChunk.h"
#include "game/lasso/LassoGameController.h"
#include "game/lasso/LassoObject.h"
#include "game/mechanics/Obstacle.h"
#include "game/mechanics/ObstacleCriticalCollider.h"

namespace {

struct LassoContent : ::testing::TestWithParam<const char*> {
    // Runs again for each template path. The resolver looks names up in the layers loaded here, so
    // both calls have to come before LoadTemplate.
    LassoContent() {
        eng::phys::Layers::LoadDefault();
        eng::Resources::SetLayerResolver([](std::string_view n) { return eng::phys::Layers::NameToLayer(n); });
    }
};

TEST_P(LassoContent, LoadsCleanly) {
    // The capture has to exist before the load to collect its lines. A non-null root is not enough
    // to pass: each Error line logged while loading fails the test and prints its text.
    eng::LogCapture log;
    eng::Entity* root = eng::Resources::LoadTemplate(GetParam());
    ASSERT_NE(root, nullptr);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
}

// A template is covered by LoadsCleanly only when its path is in this list.
INSTANTIATE_TEST_SUITE_P(Templates, LassoContent,
                         ::testing::Values("Levels/Chunked/Lasso/L1", "Levels/Chunked/Lasso/L2",
                                           "Levels/Chunked/Lasso/L3", "Levels/Chunked/Lasso/L4",
                                           "Levels/Chunked/Lasso/L5", "Lasso/Rope", "Lasso/RopeElement",
                                           "Lasso/LassoController", "Lasso/AnchorPin", "Balls/BigBall",
                                           "Balls/SmallBall", "Balls/BurstGroup10", "Balls/BurstGroup25",
                                           "Balls/BorderStartGroup15", "Balls/BorderStartGroup240"));

TEST(LassoContentShape, ChunksCarryWhatTheirLessonNeeds) {
    eng::phys::Layers::LoadDefault();
    eng::Resources::SetLayerResolver([](std::string_view n) { return eng::phys::Layers::NameToLayer(n); });
    const struct {
        const char* chunk;
        int bigBalls;
        int spikes, smooth;
    } rows[] = {{"L1", 1, 0, 0}, {"L2", 2, 0, 0}, {"L3", 2, 0, 1}, {"L4", 1, 1, 0}, {"L5", 4, 0, 0}};
    // A chunk that does not load ends the whole test, so the later rows and the rope and
    // controller checks are not reached. Other mismatches let the loop go on and name their chunk.
    for (const auto& r : rows) {
        eng::Entity* chunk = eng::Resources::LoadTemplate(std::string("Levels/Chunked/Lasso/") + r.chunk);
        ASSERT_NE(chunk, nullptr) << r.chunk;
        EXPECT_NE(chunk->GetComponent<game::LassoChunk>(), nullptr) << r.chunk;
        EXPECT_EQ(chunk->GetComponentsInChildren<game::BigBall>(true).size(), static_cast<std::size_t>(r.bigBalls))
            << r.chunk;
        int spikes = 0, smooth = 0;
        // Whatever is not a Spike counts as smooth, so a further obstacle type would land there
        // too. L3 must end with 0 spikes and 1 smooth, L4 with 1 and 0.
        for (auto* o : chunk->GetComponentsInChildren<game::Obstacle>(true))
            ++(o->GetObstacleType() == game::ObstacleType::Spike ? spikes : smooth);
        EXPECT_EQ(spikes, r.spikes) << r.chunk;
        EXPECT_EQ(smooth, r.smooth) << r.chunk;
        for (auto* c : chunk->GetComponentsInChildren<game::ObstacleCriticalCollider>(true)) {
            EXPECT_NE(c->GetObstacle(), nullptr) << r.chunk;
            EXPECT_EQ(c->GetEntity().Layer(), eng::phys::Layers::NameToLayer("ObstacleCriticalCollider")) << r.chunk;
        }
    }
    auto* rope = eng::Resources::LoadTemplate("Lasso/Rope")->GetComponent<game::LassoObject>();
    // Read from the loaded template itself, so a reference left unset in the content fails here.
    EXPECT_TRUE(rope->anchorPin && rope->elTemplate && rope->elementsRoot && rope->renderer0 && rope->renderer1);
    EXPECT_EQ(rope->elTemplate->GetEntity().Layer(), eng::phys::Layers::NameToLayer("LassoElement"));
    auto* controller = eng::Resources::LoadTemplate("Lasso/LassoController")->GetComponent<game::LassoGameController>();
    EXPECT_TRUE(controller->lassoGenerator && controller->lassoLogic && controller->volumeLineRenderer &&
                controller->lassoAnchorPinTemplate);
}

}  // namespace
