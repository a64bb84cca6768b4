#pragma once
#include <string>

namespace eng {
class Engine;
class PrefsStore;
namespace app {
class Application;
}
}  // namespace eng
namespace sdk {
class PublisherSdk;
}

namespace game {

// What the application does before the first frame: the layer table, template layers, the publisher
// SDK, the player data's store and the two scenes. The first scene is the loader.
class GameStartup {
public:
    // Wires the game on an engine with a physics world; returns the first scene's name.
    static std::string Run(eng::Engine& engine, sdk::PublisherSdk& publisherSdk, eng::PrefsStore& store);
    // The application's setup: also creates the physics world, the preferences store in the data folder
    // and the local publisher SDK, which live until the process ends.
    static std::string Setup(eng::Engine& engine, eng::app::Application& application);
};

}  // namespace game
