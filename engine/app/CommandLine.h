#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/RendererChoice.h"

namespace eng::app {

// What the engine's own options asked for; the application runs by it.
struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::string replayFile;
    std::string recordFile;
    std::string screenshotFile;
    bool exitOnResult = false;
    std::string dataDir;
    std::string contentDir;  // empty: found from the executable
    std::optional<std::uint64_t> seed;
    RendererChoice renderer = RendererChoice::Auto;
};

struct ParseResult {
    bool ok = false;
    bool help = false;  // --help: print the usage and stop
    std::string error;
};

// The command line as a table of options: the engine's standard ones, written into `GetOptions()`,
// and those the game adds, each with its own setter. Accepts "--name value" and "--name=value"; an
// option given twice, an unknown one or a bad value is refused with the reason.
class CommandLine {
public:
    // Takes the value of an option; returns why it is refused, or an empty string.
    using ValueSetter = std::function<std::string(const std::string& value)>;

    // `program` is the name the usage text shows.
    explicit CommandLine(std::string program);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Adds an option to the table; with `before`, the usage lists it in front of that option.
    void AddFlag(const std::string& name, const std::string& help, std::function<void()> set,
                 const std::string& before = {});
    void AddValue(const std::string& name, const std::string& valueName, const std::string& help, ValueSetter set,
                  const std::string& before = {});

    // Arguments without the program name.
    ParseResult Parse(const std::vector<std::string>& args);
    std::string Usage() const;
    const std::string& Program() const { return _program; }
    const Options& GetOptions() const { return _options; }

    // Reads a whole decimal integer.
    static bool ParseInteger(const std::string& text, int& out);
    static bool ParseInteger(const std::string& text, std::uint64_t& out);

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
        std::function<void()> setFlag;
        ValueSetter setValue;
    };
    void Insert(Option option, const std::string& before);
    const Option* Find(const std::string& name) const;

    std::string _program;
    std::vector<Option> _table;
    Options _options;
};

}  // namespace eng::app
