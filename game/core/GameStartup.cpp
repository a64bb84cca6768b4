#include "game/core/GameStartup.h"

#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFiles.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/core/HubkitApp.h"
#include "game/core/Scenes.h"
#include "game/data/GameData.h"
#include "sdk/LocalSdk.h"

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

std::string GameStartup::Setup(eng::Engine& engine, eng::app::Application& application) {
    static std::unique_ptr<eng::phys::Physics2D> physics;
    static std::unique_ptr<eng::SqlitePrefsStore> store;
    static std::unique_ptr<sdk::LocalSdk> publisherSdk;
    physics = std::make_unique<eng::phys::Physics2D>(engine);
    store = eng::SqlitePrefsStore::Open(eng::DataDir::Get() / "prefs.db");
    publisherSdk = std::make_unique<sdk::LocalSdk>(LASSODROP_CONTENT_DIR, eng::DataDir::Get());
    application.SetTeardown([](eng::Engine&) {
        GameData::DestroyInstance();
        HubkitApp::Shutdown();
        physics.reset();
    });
    return Run(engine, *publisherSdk, *store);
}

}  // namespace game
