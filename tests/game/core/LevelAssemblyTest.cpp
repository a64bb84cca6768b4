/*
 * Loads levels from small JSON configurations and checks what gets assembled: where chunks and
 * connectors stand, which chunk keeps a finish, and what replaces a bad configuration. The
 * positions follow one rule, a spacing of 50 between border chunks with each connector 36.9 above
 * its own chunk. Rules for choosing levels and connectors are checked on LevelsManager directly,
 * and the last test checks that the parts of the scene share the manager as their context.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/level/BorderChunk.h"
#include "game/level/ChunkConnector.h"
#include "game/level/LassoChunk.h"
#include "game/level/LevelsManager.h"
#include "game/finish/FinishTrigger.h"
#include "tests/game/core/GameSceneFixture.h"

using namespace game;

namespace {
float Y(const eng::Component* c) { return c->GetTransform().Position().y; }
}  // namespace

class LevelAssemblyTest : public GameSceneFixture {};

TEST_F(LevelAssemblyTest, BorderOnlyLevelStacksChunksAndConnectors) {
    StartLevel(R"({"levels":[{"lasso":"","borders":["B1","B1","B1"]}]})");
    const ChunkedLevel& level = Level();
    ASSERT_EQ(level.GetChunksAmount(), 3);
    EXPECT_FALSE(level.HasLassoChunk());
    for (int k = 0; k < 3; ++k) {
        const ChunkInfo& info = level.GetChunkInfo(k);
        ASSERT_TRUE(info.IsBorder());
        // Chunk 0 stands at 2.3, chunk 1 at -47.7 and chunk 2 at -97.7.
        EXPECT_NEAR(Y(info.GetBorderChunk()), 2.3f - 50.f * k, 1e-4f) << k;
        ASSERT_NE(info.GetConnectorIn(), nullptr);
        EXPECT_NEAR(Y(info.GetConnectorIn()), 39.2f - 50.f * k, 1e-4f) << k;
        // The connector is a child of the chunk it leads into, not of the one above, so it moves
        // with the lower chunk.
        EXPECT_EQ(info.GetConnectorIn()->GetEntity().Parent(), &info.GetBorderChunk()->GetEntity());
        // Only the last chunk keeps its finish; the others hand on through the next chunk's connector.
        EXPECT_EQ(info.GetFinishTrigger() != nullptr, k == 2) << k;
        EXPECT_EQ(info.GetBorderChunk()->GetFinishTrigger() != nullptr, k == 2) << k;
        if (k < 2) {
            // Neighbours share one connector object: the way out of chunk k is the way into chunk
            // k + 1, so balls counted by one are seen by the other.
            EXPECT_EQ(info.GetConnectorOut(), level.GetChunkInfo(k + 1).GetConnectorIn()) << k;
        }
    }
    EXPECT_EQ(level.GetFinishTrigger(), level.GetChunkInfo(2).GetFinishTrigger());
}

TEST_F(LevelAssemblyTest, LassoLevelStartsWithTheLassoChunkAndDropsBorderChunksBelowIt) {
    StartLevel(R"({"levels":[{"lasso":"L1","borders":["B1","B1"]}]})");
    const ChunkedLevel& level = Level();
    ASSERT_EQ(level.GetChunksAmount(), 3);
    ASSERT_TRUE(level.GetChunkInfo(0).IsLasso());
    EXPECT_EQ(level.GetChunkInfo(0).GetConnectorIn(), nullptr);
    EXPECT_EQ(level.GetChunkInfo(0).GetFinishTrigger(), nullptr);
    for (int k = 0; k < 2; ++k) {
        // Index 0 is the lasso chunk, so the border chunks start at index 1.
        const ChunkInfo& info = level.GetChunkInfo(k + 1);
        EXPECT_NEAR(Y(info.GetBorderChunk()), -40.7f - 50.f * k, 1e-4f);
        // Again 36.9 above its chunk: -40.7 + 36.9 = -3.8.
        EXPECT_NEAR(Y(info.GetConnectorIn()), -3.8f - 50.f * k, 1e-4f);
    }
    EXPECT_FALSE(level.IsSoloLassoChunkedLevel());
}

TEST_F(LevelAssemblyTest, LassoOnlyLevelGetsACopyOfTheLassoFinish) {
    StartLevel(R"({"levels":[{"lasso":"L1"}]})");
    const ChunkedLevel& level = Level();
    ASSERT_EQ(level.GetChunksAmount(), 1);
    EXPECT_TRUE(level.IsSoloLassoChunkedLevel());
    FinishTrigger* finish = level.GetFinishTrigger();
    ASSERT_NE(finish, nullptr);
    EXPECT_NEAR(Y(finish), -2.f, 1e-4f);
    // The finish stands beside the level and not under it, so code that walks only the level's
    // children would miss it; GetFinishTrigger still returns it.
    EXPECT_FALSE(finish->GetEntity().IsDescendantOf(level.GetEntity()));
}

TEST_F(LevelAssemblyTest, ConfigurationProblemsFallBackAndSayWhy) {
    struct Case {
        const char* levels;
        const char* error;
        bool lasso;
        int chunks;
    };
    // There are three kinds of fallback. An unknown chunk name, or a path that leaves the chunk
    // folder even if it leads to an existing kind of name, gives one chunk of the same type. An
    // entry with no chunks gives a single lasso chunk. Text that does not parse, an empty list or
    // a field of the wrong type gives a lasso level with two chunks.
    const Case cases[] = {
        {R"({"levels":[{"lasso":"","borders":["Nope"]}]})", "No border chunk at path Levels/Chunked/Border/Nope",
         false, 1},
        {R"({"levels":[{"lasso":"Nope"}]})", "No lasso chunk at path Levels/Chunked/Lasso/Nope", true, 1},
        {R"({"levels":[{"borders":["../Fallback/FallbackBorder"]}]})",
         "No border chunk at path Levels/Chunked/Border/../Fallback/FallbackBorder", false, 1},
        {R"({"levels":[{}]})", "Empty config. Fallback to lasso level", true, 1},
        {"[", "Unable to parse JSON for LevelsConfig! json: [", true, 2},
        {R"({"levels":[]})", "Unable to parse JSON for LevelsConfig! json: {\"levels\":[]}", true, 2},
        {R"({"levels":[{"borders":"B1"}]})", "Unable to parse JSON for LevelsConfig!", true, 2},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count to this load, so a message logged twice
        // fails as well as one that is missing.
        eng::LogCapture log;
        StartLevel(c.levels);
        EXPECT_EQ(log.CountContaining(c.error), 1) << c.levels;
        EXPECT_EQ(Level().HasLassoChunk(), c.lasso) << c.levels;
        EXPECT_EQ(Level().GetChunksAmount(), c.chunks) << c.levels;
    }
}

TEST_F(LevelAssemblyTest, LevelIndexesPastTheListRepeatLaterLevelsDeterministically) {
    struct Case {
        int count, lo, hi;
    };
    // lo is included and hi is not. Past the end of a list of 100, the result stays in 10 to 99,
    // so the first ten levels do not come back; a list of 8 leaves out its first three, while
    // lists of 3 and 1 use every entry.
    for (Case c : {Case{100, 10, 100}, Case{8, 3, 8}, Case{3, 0, 3}, Case{1, 0, 1}}) {
        for (int i = c.count; i < c.count + 50; ++i) {
            int index = LevelsManager::ResolveLevelConfigIndex(i, c.count);
            EXPECT_GE(index, c.lo) << c.count << " " << i;
            EXPECT_LT(index, c.hi) << c.count << " " << i;
            // The same index must give the same level on a second call, or a restart could change
            // the level being played.
            EXPECT_EQ(index, LevelsManager::ResolveLevelConfigIndex(i, c.count));
        }
    }
    // An index inside the list is returned unchanged, and a negative one becomes 0.
    EXPECT_EQ(LevelsManager::ResolveLevelConfigIndex(7, 100), 7);
    EXPECT_EQ(LevelsManager::ResolveLevelConfigIndex(-1, 100), 0);
    // Different indexes past the end do not all land on one level.
    int first = LevelsManager::ResolveLevelConfigIndex(100, 100), differing = 0;
    // Each comparison adds 0 or 1, so this counts the indexes that land on another level than
    // index 100 does.
    for (int i = 101; i < 120; ++i) differing += LevelsManager::ResolveLevelConfigIndex(i, 100) != first;
    EXPECT_GT(differing, 0);
}

TEST_F(LevelAssemblyTest, ConnectorsAreChosenByTheSidesTheyJoin) {
    StartLevel(R"({"levels":[{"borders":["B1"]}]})");
    LevelsManager& manager = *Manager().GetLevelsManager();
    EXPECT_EQ(manager.ResolveBorderChunkConnector(BorderChunkOutput::Left, BorderChunkInput::Center).GetEntity().Name(),
              "ConnectorBorderLeftCenter");
    EXPECT_EQ(manager.ResolveLassoChunkConnector(BorderChunkInput::Right).GetEntity().Name(), "ConnectorLassoRight");
    // A Custom output has no connector of its own and is refused as an invalid argument, while a
    // number outside the enum, like the 5 below, is reported as out of range.
    EXPECT_THROW(manager.ResolveBorderChunkConnector(BorderChunkOutput::Custom, BorderChunkInput::Left),
                 std::invalid_argument);
    EXPECT_THROW(manager.ResolveLassoChunkConnector(static_cast<BorderChunkInput>(5)), std::out_of_range);
}

// The assembly hands the game manager's context to every part of the scene that plays in one, the
// lasso-only finish beside the level and the parts made when the lasso phase starts included; the
// handle goes null with the scene.
TEST_F(LevelAssemblyTest, EveryPartPlaysInTheManagersContextUntilTheSceneGoes) {
    for (const char* levels : {R"({"levels":[{"lasso":"L1","borders":["B9"]}]})", R"({"levels":[{"lasso":"L1"}]})"}) {
        StartLevel(levels);
        std::vector<PlayContextUser*> parts;
        for (eng::Entity* root : engine.ActiveScene().Roots()) root->GetComponentsInChildren(parts, true);
        // Without this floor, a search that found nothing would let the loop below pass without
        // checking a single part.
        ASSERT_GT(parts.size(), 10u) << levels;
        for (const PlayContextUser* part : parts)
            EXPECT_EQ(part->Context(), &Manager()) << levels << ": " << dynamic_cast<const eng::Component*>(part)->GetEntity().Name();
        ASSERT_NE(Level().GetFinishTrigger(), nullptr);
        EXPECT_EQ(Level().GetFinishTrigger()->Context(), &Manager()) << levels;
    }
    // Taken from the manager of the scene that is about to go. After the reload a new manager
    // exists, but the handle must read null and not follow it.
    const PlayContext::Handle handle(Manager());
    EXPECT_EQ(handle.Get(), &Manager());
    engine.LoadSceneNow("Game");
    EXPECT_EQ(handle.Get(), nullptr);
}
