#include "engine/app/CommandLine.h"

#include <charconv>
#include <set>

namespace eng::app {
namespace {
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}
}  // namespace

std::string CommandLine::Usage() {
    return "usage: lassodrop [--level N] [--headless] [--frames N] [--replay FILE] [--record FILE]\n"
           "                 [--screenshot FILE] [--exit-on-result] [--data-dir DIR] [--remote-config FILE]\n"
           "                 [--seed N] [--content-dir DIR] [--demo]\n"
           "  --level N            start at level number N (1 = the first level)\n"
           "  --headless           no window; fixed frame time of 1/60 s\n"
           "  --frames N           stop after N frames\n"
           "  --replay FILE        play the pointer input recorded in FILE\n"
           "  --record FILE        record the pointer input into FILE\n"
           "  --screenshot FILE    write a PNG of the last frame\n"
           "  --exit-on-result     stop when the level is decided (exit 0 won, 3 failed)\n"
           "  --data-dir DIR       keep saved data in DIR\n"
           "  --remote-config FILE use FILE as the remote configuration\n"
           "  --seed N             seed of the random numbers\n"
           "  --content-dir DIR    read the game's content from DIR (default: found from the executable)\n"
           "  --demo               run the physics demo instead of the game\n";
}

ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    std::set<std::string> seen;
    auto fail = [&r](std::string message) {
        r.ok = false;
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name == "--help" || name == "-h") {
            r.help = true;
            r.ok = true;
            return r;
        }
        if (name.rfind("--", 0) != 0) return fail("unexpected argument \"" + name + "\"");
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        static const std::set<std::string> flags{"--headless", "--exit-on-result", "--demo"};
        static const std::set<std::string> valued{"--level",    "--frames",   "--replay",        "--record",
                                                  "--screenshot", "--data-dir", "--remote-config", "--seed",
                                                  "--content-dir"};
        bool isFlag = flags.count(name) != 0;
        if (!isFlag && valued.count(name) == 0) return fail("unknown option " + name);
        if (!seen.insert(name).second) return fail(name + " given twice");
        if (isFlag) {
            if (inlineValue) return fail(name + " takes no value");
            if (name == "--headless") o.headless = true;
            else if (name == "--demo") o.demo = true;
            else o.exitOnResult = true;
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return fail(name + " needs a value");
            value = args[++i];
        }
        if (value.empty()) return fail(name + " needs a value");
        if (name == "--level") {
            int n = 0;
            if (!ParseInteger(value, n) || n < 1) return fail("--level needs a level number of 1 or more, not \"" + value + "\"");
            o.level = n;
        } else if (name == "--frames") {
            int n = 0;
            if (!ParseInteger(value, n) || n < 1) return fail("--frames needs a frame count of 1 or more, not \"" + value + "\"");
            o.frames = n;
        } else if (name == "--seed") {
            std::uint64_t n = 0;
            if (!ParseInteger(value, n)) return fail("--seed needs a non-negative integer, not \"" + value + "\"");
            o.seed = n;
        } else if (name == "--replay") {
            o.replayFile = value;
        } else if (name == "--record") {
            o.recordFile = value;
        } else if (name == "--screenshot") {
            o.screenshotFile = value;
        } else if (name == "--data-dir") {
            o.dataDir = value;
        } else if (name == "--content-dir") {
            o.contentDir = value;
        } else if (name == "--remote-config") {
            o.remoteConfig = value;
        }
    }
    if (!o.replayFile.empty() && o.replayFile == o.recordFile) return fail("--replay and --record name the same file");
    r.ok = true;
    return r;
}

}  // namespace eng::app
