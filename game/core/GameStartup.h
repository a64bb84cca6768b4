#pragma once

namespace eng {
class Engine;
class PrefsStore;
}  // namespace eng
namespace sdk {
class PublisherSdk;
}

namespace game {

// What the application does before the first frame: the layer table, template layers, the publisher
// SDK, the player data's store and the two scenes. Then it loads the loader scene.
class GameStartup {
public:
    static void Run(eng::Engine& engine, sdk::PublisherSdk& publisherSdk, eng::PrefsStore& store);
};

}  // namespace game
