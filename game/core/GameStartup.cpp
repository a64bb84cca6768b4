#include "game/core/GameStartup.h"

#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineSystems.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFiles.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/core/HubkitApp.h"
#include "game/core/Scenes.h"
#include "game/data/GameData.h"
#include "game/core/LevelOutcome.h"
#include "sdk/LocalSdk.h"
#include "sdk/LocalSdkPresenter.h"

namespace game {

std::string GameStartup::Run(eng::Engine& engine, sdk::PublisherSdk& publisherSdk, eng::PrefsStore& store) {
    if (!eng::phys::Layers::Loaded()) eng::phys::Layers::LoadDefault();
    eng::Resources::SetLayerResolver([](std::string_view name) { return eng::phys::Layers::NameToLayer(name); });
    eng::SceneFiles::Register(engine, std::string(Scenes::LOADER));
    eng::SceneFiles::Register(engine, std::string(Scenes::GAME));
    HubkitApp::Init(publisherSdk);
    HubkitApp::AttachTo(engine);
    GameData::Configure(store, publisherSdk, {});
    return std::string(Scenes::LOADER);
}

namespace {
std::optional<int> g_requestedLevelIndex;

// Everything the application run owns, released in reverse order at teardown.
struct AppParts {
    std::unique_ptr<eng::EngineSystems> systems;
    std::unique_ptr<eng::SqlitePrefsStore> store;
    std::unique_ptr<sdk::LocalSdk> publisherSdk;
    std::unique_ptr<sdk::LocalSdkPresenter> presenter;
    eng::Subscription won, failed;
};
AppParts& Parts() {
    static AppParts parts;
    return parts;
}
}  // namespace

std::optional<int> GameStartup::RequestedLevelIndex() { return g_requestedLevelIndex; }
void GameStartup::SetRequestedLevelIndex(std::optional<int> index) { g_requestedLevelIndex = index; }

std::string GameStartup::Setup(eng::Engine& engine, eng::app::Application& application) {
    static std::unique_ptr<eng::phys::Physics2D> physics;
    static std::unique_ptr<eng::tw::Tweens> tweens;
    static std::unique_ptr<eng::SqlitePrefsStore> store;
    static std::unique_ptr<sdk::LocalSdk> publisherSdk;
    physics = std::make_unique<eng::phys::Physics2D>(engine);
    tweens = std::make_unique<eng::tw::Tweens>(engine);
    store = eng::SqlitePrefsStore::Open(eng::DataDir::Get() / "prefs.db");
    publisherSdk = std::make_unique<sdk::LocalSdk>(LASSODROP_CONTENT_DIR, eng::DataDir::Get());
    application.SetTeardown([](eng::Engine&) {
        GameData::DestroyInstance();
        HubkitApp::Shutdown();
        tweens.reset();
        physics.reset();
    });
    return Run(engine, *parts.publisherSdk, *parts.store);
}

}  // namespace game
