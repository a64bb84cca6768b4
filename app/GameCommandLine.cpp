/*
 * Registers the game's switches as callbacks that write into the caller's GameOptions.
 */
#include "app/GameCommandLine.h"

#include "engine/app/CommandLine.h"

namespace game {

// The callbacks hold options by reference, so it must outlive any parsing done with commandLine.
void AddGameOptions(eng::app::CommandLine& commandLine, GameOptions& options) {
    commandLine.AddValue(
        "--level", "N", "start at level number N (1 = the first level)",
        [&options](const std::string& v) {
            int n = 0;
            // A returned text is the error message and an empty one means accepted; level stays
            // unset after a bad value.
            if (!eng::app::CommandLine::ParseInteger(v, n) || n < 1)
                return "--level needs a level number of 1 or more, not \"" + v + "\"";
            options.level = n;
            return std::string();
        },
        "--headless");
    commandLine.AddValue(
        "--remote-config", "FILE", "use FILE as the remote configuration",
        [&options](const std::string& v) {
            options.remoteConfig = v;
            return std::string();
        },
        "--seed");
    commandLine.AddFlag("--demo", "run the physics demo instead of the game", [&options] { options.demo = true; });
}

}  // namespace game
