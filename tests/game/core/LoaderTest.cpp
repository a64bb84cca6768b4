/*
 * Drives start-up from the loader scene to the game scene, then checks the environment settings,
 * the saved player data and a repeated application start. The loader tests control the SDK's
 * progress and step the engine by hand, so the wait can be looked at halfway. GameData is shared
 * by the whole process: the tests that set it up configure it with a store and an SDK before
 * creating it.
 */
#include <gtest/gtest.h>

#include "app/GameStartup.h"
#include "engine/app/Application.h"
#include "game/flow/LoaderController.h"
#include "game/session/Scenes.h"
#include "tests/engine/prefs/TempFolder.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/game/core/GameSceneFixture.h"

using namespace game;

class LoaderTest : public GameSceneFixture {
protected:
    // The base constructor has already run, so any analytics or player data it created is removed
    // here. GameData is configured again but not created, which lets HasInst show when the loader
    // creates it.
    LoaderTest() {
        eng::SceneFiles::Register(engine, "Loader");
        AnalyticsService::Shutdown();
        GameData::DestroyInstance();
        GameData::Configure(store, sdk, {});
    }
};

TEST_F(LoaderTest, WaitsForTheSdkThenOpensTheGameScene) {
    // The texts fit a full SDK progress worth 70 percent of the bar: 0.99 gives 69.3, shown as 69,
    // and 0.5 gives 35.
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

TEST_F(LoaderTest, WithoutAWaitAReadySdkOpensTheGameSceneWithinThreeFrames) {
    LoaderController::SetCheckInterval(0);
    engine.LoadSceneNow(std::string(Scenes::LOADER));
    engine.Advance(3);
    // The interval is static, so the normal value is put back before the checks; a zero left here
    // would carry over into later tests.
    LoaderController::SetCheckInterval(LoaderController::PublisherKitCheckInterval);
    EXPECT_EQ(engine.ActiveScene().Name(), "Game");
    EXPECT_TRUE(GameData::HasInst());
}

TEST(StartupSettings, WaitsComeFromTheEnvironmentAndBadValuesAreIgnored) {
    struct Case {
        const char* loaderWait;
        const char* sdkInit;
        float loader, init;
        bool error;
    };
    // Unset variables give zero without an error. "soon" is no number, "0.1s" has trailing text,
    // "-1" is below zero and "1e9" is far too large, so those four also end as zero.
    for (const Case& c : {Case{nullptr, nullptr, 0, 0, false}, Case{"0.2", "0.4", 0.2f, 0.4f, false},
                          Case{"soon", "-1", 0, 0, true}, Case{"0.1s", "1e9", 0, 0, true}}) {
        auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
        set("LASSODROP_LOADER_WAIT", c.loaderWait);
        set("LASSODROP_SDK_INIT_SECONDS", c.sdkInit);
        eng::LogCapture log;
        const StartupSettings s = StartupSettings::FromEnvironment();
        EXPECT_FLOAT_EQ(s.loaderCheckInterval, c.loader) << (c.loaderWait ? c.loaderWait : "unset");
        EXPECT_FLOAT_EQ(s.sdkInitSeconds, c.init);
        EXPECT_EQ(log.HasError("LASSODROP_LOADER_WAIT is not a number of seconds from 0 to 60: \"" +
                               std::string(c.loaderWait ? c.loaderWait : "") + "\", ignored"),
                  c.error);
    }
    unsetenv("LASSODROP_LOADER_WAIT");
    unsetenv("LASSODROP_SDK_INIT_SECONDS");
}

TEST(GameDataAcrossRuns, LevelIndexSurvivesARestartOfTheProcessButTheCheckpointDoesNot) {
    TempFolder folder;
    sdk::RecordingSdk sdk;
    {
        // This store lives only in the inner block, which stands for the first process; the second
        // open has to find the level index in the file.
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

TEST(GameStartupInProcess, ASecondStartUpInitialisesAnalyticsAgainWithoutAnError) {
    TempFolder folder;
    eng::LogCapture log;
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own data folder while the log spans both, so analytics state left in
        // the process by the first run would show up as an error.
        eng::app::Options options;
        options.headless = true;
        options.frames = 10;
        options.dataDir = (folder.Path() / ("data-" + std::to_string(run))).string();
        eng::app::Application app(options);
        app.SetSetup([](eng::Engine& engine, eng::app::Application& a) { return GameStartup::Setup(engine, a); });
        app.Run();
        EXPECT_TRUE(log.HasInfo("PublisherKit initialized")) << "run " << run;
    }
    EXPECT_FALSE(log.HasError("AnalyticsService has already been called"));
    EXPECT_FALSE(log.HasError("AnalyticsService is not initialized, call Initialize() before use."));
}
