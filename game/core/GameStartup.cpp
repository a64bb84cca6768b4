#include "game/core/GameStartup.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFiles.h"
#include "engine/physics/Layers.h"
#include "game/core/HubkitApp.h"
#include "game/core/Scenes.h"
#include "game/data/GameData.h"

namespace game {

void GameStartup::Run(eng::Engine& engine, sdk::PublisherSdk& publisherSdk, eng::PrefsStore& store) {
    if (!eng::phys::Layers::Loaded()) eng::phys::Layers::LoadDefault();
    eng::Resources::SetLayerResolver([](std::string_view name) { return eng::phys::Layers::NameToLayer(name); });
    eng::SceneFiles::Register(engine, std::string(Scenes::LOADER));
    eng::SceneFiles::Register(engine, std::string(Scenes::GAME));
    HubkitApp::Init(publisherSdk);
    HubkitApp::AttachTo(engine);
    GameData::Configure(store, publisherSdk, {});
    engine.LoadScene(std::string(Scenes::LOADER));
}

}  // namespace game
