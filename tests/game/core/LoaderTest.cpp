#include <gtest/gtest.h>

#include "game/flow/LoaderController.h"
#include "game/session/Scenes.h"
#include "tests/engine/prefs/TempFolder.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/game/core/GameSceneFixture.h"

using namespace game;

class LoaderTest : public GameSceneFixture {
protected:
    LoaderTest() {
        eng::SceneFiles::Register(engine, "Loader");
        AnalyticsService::Shutdown();
        GameData::DestroyInstance();
        GameData::Configure(store, sdk, {});
    }
};

TEST_F(LoaderTest, WaitsForTheSdkThenOpensTheGameScene) {
    EXPECT_EQ(LoaderController::EvalPercentText(0.99f * LoaderController::LoadRatio), "69%");
    EXPECT_EQ(LoaderController::EvalPercentText(0.5f * LoaderController::LoadRatio), "35%");
    sdk.SetInitProgress(0.5f);
    engine.LoadSceneNow(std::string(Scenes::LOADER));
    engine.Advance(30);
    LoaderController* loader = LoaderController::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetPercentText(), "35%");
    EXPECT_FALSE(GameData::HasInst());  // no player data before the remote configuration is in

    eng::LogCapture log;
    sdk.SetInitProgress(1.f);
    engine.Advance(3);
    EXPECT_TRUE(log.HasInfo("PublisherKit initialized"));
    EXPECT_TRUE(GameData::HasInst());
    EXPECT_EQ(engine.ActiveScene().Name(), "Game");
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(Level().GetChunksAmount(), 2);  // the built-in level: L1 and B1
    EXPECT_FALSE(log.HasError("AnalyticsService is not initialized, call Initialize() before use."));
}

TEST(GameDataAcrossRuns, LevelIndexSurvivesARestartOfTheProcessButTheCheckpointDoesNot) {
    TempFolder folder;
    sdk::RecordingSdk sdk;
    {
        auto store = eng::SqlitePrefsStore::Open(folder.Path() / "prefs.db");
        GameData::Configure(*store, sdk, {});
        GameData& data = GameData::ForceCreateInstance();
        data.SetCurrentLevelIndex(4);
        data.SetStageIndexToStartLevel(2);
        GameData::DestroyInstance();
    }
    auto store = eng::SqlitePrefsStore::Open(folder.Path() / "prefs.db");
    GameData::Configure(*store, sdk, {});
    GameData& data = GameData::ForceCreateInstance();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 4);
    EXPECT_EQ(data.GetStageIndexToStartLevel(), 0);
    EXPECT_EQ(store->GetInt("LevelIndex", -1), 4);
    GameData::DestroyInstance();
}
