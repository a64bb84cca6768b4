#pragma once
#include <optional>
#include <string>

namespace eng::app {
class CommandLine;
}

namespace game {

// The game's names: the program in the usage text, the window title, the data folder's name.
inline constexpr const char* ProgramName = "lassodrop";
inline constexpr const char* WindowTitle = "Lasso Drop";
inline constexpr const char* DataFolderName = "lassodrop";

// What the game's own options asked for.
struct GameOptions {
    std::optional<int> level;  // --level N: start at level number N
    std::string remoteConfig;  // --remote-config FILE
    bool demo = false;         // --demo: the physics demo instead of the game
};

// Adds the game's options to the engine's table, in the usage text's order.
void AddGameOptions(eng::app::CommandLine& commandLine, GameOptions& options);

}  // namespace game
