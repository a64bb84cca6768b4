/*
 * Sets up the services that the game scene needs and loads it on a chosen level for each test. The
 * constructor wires the recording SDK, the preferences store, the game data and analytics before
 * any scene exists, and StartLevel then writes the configuration and the checkpoint before
 * loading, because the load picks its entry from them.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/app/EngineSystems.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/level/ChunkedLevel.h"
#include "game/flow/GameManager.h"
#include "game/services/HubkitApp.h"
#include "game/session/SessionData.h"
#include "game/data/GameData.h"
#include "game/services/AnalyticsService.h"
#include "sdk/RecordingSdk.h"

// A headless engine with real physics, the real content files and the game scene "Game".
class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture() : systems(engine) {
        eng::Resources::SetLayerResolver([](std::string_view name) { return eng::phys::Layers::NameToLayer(name); });
        eng::SceneFiles::Register(engine, "Game");
        game::HubkitApp::Init(sdk);
        game::HubkitApp::AttachTo(engine);  // the SDK is pumped at each frame's start, as in the game
        sdk.SetInitProgress(1.f);
        sdk.EditStrings().Load(std::filesystem::path(LASSODROP_CONTENT_DIR) / "strings" / "en.json");
        game::GameData::Configure(store, sdk, {});
        // Shutting down first drops any service left running, so each test starts with its own.
        game::AnalyticsService::Shutdown();
        game::AnalyticsService::Initialize();
    }
    ~GameSceneFixture() override {
        // The scene goes first, while the services its objects may use still exist; the members
        // are destroyed only after this body.
        engine.ActiveScene().Clear();
        game::AnalyticsService::Shutdown();
        game::GameData::DestroyInstance();
        game::HubkitApp::Shutdown();
        eng::Resources::Clear();
        eng::SceneFiles::Clear();
    }

    // Starts the game scene on a level list, a level index and a stage checkpoint.
    void StartLevel(const std::string& levelsJson, int levelIndex = 0, int stage = 0) {
        sdk.EditGameConfig().levelsConfig = levelsJson;
        game::GameData& data = game::GameData::ForceCreateInstance();
        data.SetCurrentLevelIndex(levelIndex);
        data.SetStageIndexToStartLevel(stage);
        // Cleared just before the load, so a test sees the load's own calls and none from an
        // earlier level.
        sdk.ClearCalls();
        engine.LoadSceneNow("Game");
        engine.Advance(1);
    }

    // Looks up the instance on each call. References taken from it must not be kept across a scene
    // load, which replaces the manager.
    game::GameManager& Manager() { return *game::GameManager::Instance(); }
    game::SessionData& Session() { return Manager().GetSessionData(); }
    game::ChunkedLevel& Level() { return *Manager().GetLevelInfo(); }

    // Must stay declared before systems, which is built from it and has to be destroyed before it.
    eng::Engine engine;
    eng::EngineSystems systems;
    eng::MemoryPrefsStore store;
    sdk::RecordingSdk sdk;
};
