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

struct GameOptions;

// How long start-up may wait on purpose. The local SDK starts at once, so by default nothing holds the
// loader back: it shows only while something is really loading.
struct StartupSettings {
    float loaderCheckInterval = 0;  // seconds before the loader first asks the SDK for its progress
    float sdkInitSeconds = 0;       // the local SDK's simulated initialisation
    // Defaults, then LASSODROP_LOADER_WAIT and LASSODROP_SDK_INIT_SECONDS (seconds) from the environment.
    static StartupSettings FromEnvironment();
};

// What the application does before the first frame: the layer table, template layers, the publisher
// SDK, the player data's store and the two scenes. The first scene is the loader.
// With LASSODROP_STARTUP_PROBE=1 the process prints "first game frame" once the game scene's first frame
// is drawn, and ends (start-up measurements).
class GameStartup {
public:
    // Wires the game on an engine with a physics world; returns the first scene's name.
    static std::string Run(eng::Engine& engine, sdk::PublisherSdk& publisherSdk, eng::PrefsStore& store);
    // The application's setup: also creates the physics world, the preferences store in the data folder
    // and the local publisher SDK, which live until the process ends. The level asked for is the
    // options' or else the replay's; none continues the player's progress.
    static std::string Setup(eng::Engine& engine, eng::app::Application& application, const GameOptions& options);
    static std::string Setup(eng::Engine& engine, eng::app::Application& application);
};

}  // namespace game
