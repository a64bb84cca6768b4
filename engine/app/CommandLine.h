#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng::app {

// What the command line asked for; the game reads it through the application.
struct Options {
    std::optional<int> level;
    bool headless = false;
    std::optional<int> frames;
    std::string replayFile;
    std::string recordFile;
    std::string screenshotFile;
    bool exitOnResult = false;
    std::string dataDir;
    std::string remoteConfig;
    std::string contentDir;  // empty: found from the executable
    std::optional<std::uint64_t> seed;
    bool demo = false;  // run the demo scene instead of the game
};

struct ParseResult {
    bool ok = false;
    bool help = false;  // --help: print the usage and stop
    Options options;
    std::string error;
};

class CommandLine {
public:
    // Arguments without the program name. Accepts "--name value" and "--name=value".
    static ParseResult Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace eng::app
