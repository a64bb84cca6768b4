// Level reports go from the game through the analytics fan-out to the local publisher SDK, which writes
// them to analytics.jsonl; the tests read that file back after real headless play.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/app/EngineSystems.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/flow/GameManager.h"
#include "game/services/HubkitApp.h"
#include "game/session/SessionData.h"
#include "game/data/GameData.h"
#include "game/services/AnalyticsService.h"
#include "game/services/HubkitAnalyticsService.h"
#include "sdk/LocalSdk.h"
#include "tests/engine/prefs/TempFolder.h"

namespace game::test {
namespace {

// Every report as "Name(args)", to see what the fan-out hands each sink and in which order.
class RecordingSink final : public IAnalyticsService {
public:
    explicit RecordingSink(std::vector<std::string>& out) : _out(out) {}
    void TrackLevelStart(int n) override { Add("TrackLevelStart", n); }
    // Puts the chunk name before the stage, so the first chunk of level 1 reads
    // "TrackLevelChunkStart 1_1 1".
    void TrackLevelChunkStart(std::string_view name, int s) override { Add("TrackLevelChunkStart " + std::string(name), s); }
    void TrackLevelChunkComplete(int s) override { Add("TrackLevelChunkComplete", s); }
    void TrackLevelChunkFail(int s) override { Add("TrackLevelChunkFail", s); }
    void TrackLevelComplete(int n) override { Add("TrackLevelComplete", n); }
    void TrackLevelFail(int n) override { Add("TrackLevelFail", n); }
    void TrackLevelRestart(int n) override { Add("TrackLevelRestart", n); }
    void TrackLevelSkip(int n) override { Add("TrackLevelSkip", n); }

private:
    void Add(const std::string& name, int value) { _out.push_back(name + " " + std::to_string(value)); }
    // Refers to the fixture's list, which has to outlive the sink; the fixture shuts the service
    // down before its members go.
    std::vector<std::string>& _out;
};

// Fails on the level start alone; the adapter supplies the remaining reports.
class ThrowingSink final : public AnalyticsServiceAdapter {
public:
    void TrackLevelStart(int) override { throw std::runtime_error("sink broke"); }
};

class Analytics : public ::testing::Test {
protected:
    Analytics() : systems(engine) {
        eng::Resources::SetLayerResolver([](std::string_view name) { return eng::phys::Layers::NameToLayer(name); });
        eng::SceneFiles::Register(engine, "Game");
        // The service is static and a second initialization is an error, so one left by an earlier
        // test is dropped first.
        AnalyticsService::Shutdown();
    }
    // The scene goes first, while the services and data its objects may use still exist. The
    // static state is then shut down before the members, among them the publisher and the store,
    // are destroyed.
    ~Analytics() override {
        engine.ActiveScene().Clear();
        AnalyticsService::Shutdown();
        GameData::DestroyInstance();
        HubkitApp::Shutdown();
        eng::Resources::Clear();
        eng::SceneFiles::Clear();
    }

    // The local SDK over a remote configuration with this level list, started and ready.
    void StartSdk(const std::string& levelsJson) {
        const auto config = folder.Path() / "remote-config.json";
        // The level list is JSON text stored as a string inside the configuration, so dump escapes
        // its quotes. The temporary stream closes at the end of the statement, which puts the
        // whole file on disk before the SDK is created.
        std::ofstream(config) << nlohmann::json{{"levelsConfig", levelsJson}}.dump();
        sdk::LocalSdkSettings settings;
        settings.remoteConfigFile = config;
        // With no start-up delay, the single Update below is enough to make the SDK ready.
        settings.initSeconds = 0;
        publisher = std::make_unique<sdk::LocalSdk>(LASSODROP_CONTENT_DIR, folder.Path(), settings);
        HubkitApp::Init(*publisher);
        publisher->Update(0.1f);
        ASSERT_TRUE(publisher->IsInitialized());
        GameData::Configure(store, *publisher, {});
    }
    // Sinks: the SDK's, with a recorder of everything after it.
    void FanOut() {
        std::vector<std::unique_ptr<IAnalyticsService>> sinks;
        sinks.push_back(std::make_unique<HubkitAnalyticsService>());
        sinks.push_back(std::make_unique<RecordingSink>(reports));
        AnalyticsService::InitializeWith(std::move(sinks));
    }
    // Both arguments count from zero while the reports count from one: level index 0 is reported
    // as level 1, stage index 2 as stage 3. They are set before the scene loads so that its start
    // finds them. Call StartSdk and set up the sinks first, or the opening reports miss them.
    void StartLevel(int levelIndex = 0, int stage = 0) {
        GameData& data = GameData::ForceCreateInstance();
        data.SetCurrentLevelIndex(levelIndex);
        data.SetStageIndexToStartLevel(stage);
        engine.LoadSceneNow("Game");
        engine.Advance(1);
    }
    // Usable once StartLevel has loaded the scene, which brings the manager into being.
    GameManager& Manager() { return *GameManager::Instance(); }

    // The events of analytics.jsonl, each with its level or stage field when it has one.
    std::vector<std::string> Written() const {
        std::vector<std::string> out;
        std::ifstream in(publisher->GetAnalyticsPath());
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json j = nlohmann::json::parse(line);
            std::string entry = j.at("event").get<std::string>();
            if (j.contains("level")) entry += " level " + std::to_string(j["level"].get<int>());
            if (j.contains("stage")) entry += " stage " + std::to_string(j["stage"].get<int>());
            // The SDK's own start-up event is left out, so the tests compare level and chunk
            // events alone.
            if (entry != "application_loaded") out.push_back(entry);
        }
        return out;
    }

    // Declared first and so destroyed last: the publisher keeps its files in this folder. In the
    // same way the engine precedes the systems built on it.
    TempFolder folder;
    eng::Engine engine;
    eng::EngineSystems systems;
    eng::MemoryPrefsStore store;
    std::unique_ptr<sdk::LocalSdk> publisher;
    std::vector<std::string> reports;
};

using Lines = std::vector<std::string>;

TEST_F(Analytics, ASkipReportsTheSkipThenTheRestartWhichTheSdkCountsAsAFailure) {
    StartSdk(R"({"levels":[{"borders":["B4"]},{"borders":["B2"]}]})");
    FanOut();
    StartLevel();
    // Drops the reports of the level start from the recorder. The file keeps them, which is why
    // Written still begins with level_started.
    reports.clear();
    Manager().SkipLevel();
    EXPECT_EQ(reports, (Lines{"TrackLevelSkip 1", "TrackLevelRestart 1"}));
    // The skip itself leaves no line in the file; the one failure comes from the restart.
    EXPECT_EQ(Written(), (Lines{"level_started level 1", "chunk_started stage 1", "level_failed level 1"}));
}

TEST_F(Analytics, ALostBorderStageReportsTheChunkFailureThenTheLevelFailure) {
    StartSdk(R"({"levels":[{"borders":["B5","B6"]}]})");
    AnalyticsService::Initialize();
    StartLevel();
    // With no lines left to draw and, below, no balls left, the border stage cannot be won.
    Manager().GetSessionData().SetLevelLinesCount(0);
    // Collected first, so that the destroying loop does not walk the manager's own list while
    // balls are removed from it.
    std::vector<SmallBall*> balls;
    for (const auto& ball : Manager().GetBallsManager()->GetActiveBalls())
        if (ball) balls.push_back(ball.Get());
    for (SmallBall* ball : balls) Manager().GetBallsManager()->DestroyBall(*ball);
    engine.Advance(2);
    ASSERT_TRUE(Manager().GetSessionData().IsBorderPhaseState(BorderPhaseState::Fail));
    EXPECT_EQ(Written(), (Lines{"level_started level 1", "chunk_started stage 1", "chunk_failed stage 1",
                                "level_failed level 1"}));
}

TEST_F(Analytics, ResumingAtTheThirdChunkReportsThePassedStagesAsCompleted) {
    StartSdk(R"({"levels":[{"lasso":"L4","borders":["B7","B2"]}]})");
    FanOut();
    // The lasso is stage 1, B7 stage 2 and B2 stage 3, so stage index 2 resumes at B2 with two
    // stages already passed.
    StartLevel(0, 2);
    EXPECT_EQ(reports, (Lines{"TrackLevelStart 1", "TrackLevelChunkStart 1_1 1", "TrackLevelChunkComplete 1",
                              "TrackLevelChunkComplete 2", "TrackLevelChunkStart 1_3 3"}));
    EXPECT_EQ(Written(), (Lines{"level_started level 1", "chunk_started stage 1", "chunk_completed stage 1",
                                "chunk_completed stage 2", "chunk_started stage 3"}));
    // Written leaves out the chunk name, so the file is read again for it.
    std::vector<std::string> completed;
    std::ifstream in(publisher->GetAnalyticsPath());
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (j.at("event") == "chunk_completed") completed.push_back(j.at("chunk").get<std::string>());
    }
    // The second completion carries its own name, 1_2, although no start was reported for that
    // chunk.
    EXPECT_EQ(completed, (Lines{"1_1", "1_2"}));
}

TEST_F(Analytics, AThrowingSinkIsLoggedAndTheNextStillReceives) {
    StartSdk(R"({"levels":[{"borders":["B4"]}]})");
    std::vector<std::unique_ptr<IAnalyticsService>> sinks;
    // Placed ahead of the SDK's sink, so the lines in the file prove that delivery went on after
    // the exception.
    sinks.push_back(std::make_unique<ThrowingSink>());
    sinks.push_back(std::make_unique<HubkitAnalyticsService>());
    AnalyticsService::InitializeWith(std::move(sinks));
    eng::LogCapture log;
    StartLevel();
    EXPECT_TRUE(log.HasError("sink broke"));
    EXPECT_EQ(Written(), (Lines{"level_started level 1", "chunk_started stage 1"}));
}

TEST(AnalyticsService, UseBeforeInitializeAndASecondInitializeLogTheirErrors) {
    AnalyticsService::Shutdown();
    eng::LogCapture log;
    AnalyticsService::Instance().TrackLevelStart(1);  // the no-op sink: nothing happens
    EXPECT_TRUE(log.HasError("AnalyticsService is not initialized, call Initialize() before use."));
    AnalyticsService::Initialize();
    // Comparing addresses shows that the second Initialize kept the service already in place.
    IAnalyticsService* first = &AnalyticsService::Instance();
    AnalyticsService::Initialize();
    EXPECT_TRUE(log.HasError("AnalyticsService has already been called"));
    EXPECT_EQ(&AnalyticsService::Instance(), first);
    AnalyticsService::Shutdown();
}

}  // namespace
}  // namespace game::test
