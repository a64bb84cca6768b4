/*
 * Keeps every option in one table that drives both parsing and the usage text. The constructor
 * fills it with the engine's options, whose setters write into the stored options, and the game
 * may add its own entries before arguments are parsed. Parsing splits each argument into a name
 * and a value, looks the name up and runs the entry's setter at once, so after a refusal the
 * settings of earlier arguments remain applied. Whether an entry is a flag is decided only by its
 * empty value name.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace eng::app {
namespace {
// Succeeds only if the number uses up the whole text: "12" passes, while "12x", "+5" and " 7"
// fail, as does a number too large for T. Rely on `out` only after true, since "12x" has already
// stored 12 by the time the leftover is noticed.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// The usage line wraps before this width.
constexpr std::size_t UsageWidth = 100;
}  // namespace

bool CommandLine::ParseInteger(const std::string& text, int& out) { return ParseWhole(text, out); }
bool CommandLine::ParseInteger(const std::string& text, std::uint64_t& out) { return ParseWhole(text, out); }

// The setters hold a reference to this object's own `_options`, which is why the class can't be
// copied: a copied table would still write into the first object.
CommandLine::CommandLine(std::string program) : _program(std::move(program)) {
    Options& o = _options;
    AddFlag("--headless", "no window; fixed frame time of 1/60 s", [&o] { o.headless = true; });
    AddValue("--frames", "N", "stop after N frames", [&o](const std::string& v) {
        int n = 0;
        if (!ParseInteger(v, n) || n < 1) return "--frames needs a frame count of 1 or more, not \"" + v + "\"";
        o.frames = n;
        return std::string();
    });
    AddValue("--replay", "FILE", "play the pointer input recorded in FILE", [&o](const std::string& v) {
        o.replayFile = v;
        return std::string();
    });
    AddValue("--record", "FILE", "record the pointer input into FILE", [&o](const std::string& v) {
        o.recordFile = v;
        return std::string();
    });
    AddValue("--screenshot", "FILE", "write a PNG of the last frame", [&o](const std::string& v) {
        o.screenshotFile = v;
        return std::string();
    });
    AddFlag("--exit-on-result", "stop when the level is decided (exit 0 won, 3 failed)", [&o] { o.exitOnResult = true; });
    AddValue("--data-dir", "DIR", "keep saved data in DIR", [&o](const std::string& v) {
        o.dataDir = v;
        return std::string();
    });
    AddValue("--seed", "N", "seed of the random numbers", [&o](const std::string& v) {
        std::uint64_t n = 0;
        if (!ParseInteger(v, n)) return "--seed needs a non-negative integer, not \"" + v + "\"";
        o.seed = n;
        return std::string();
    });
    AddValue("--content-dir", "DIR", "read the game's content from DIR (default: found from the executable)",
             [&o](const std::string& v) {
                 o.contentDir = v;
                 return std::string();
             });
    AddValue("--renderer", "KIND", "auto, gpu or software (auto: software where OpenGL runs on the CPU)",
             [&o](const std::string& v) {
                 const auto choice = ParseRendererChoice(v);
                 if (!choice) return "--renderer needs auto, gpu or software, not \"" + v + "\"";
                 o.renderer = *choice;
                 return std::string();
             });
}

// An empty or unknown `before` puts the option at the end. The position affects only the usage
// text, as long as names are distinct.
void CommandLine::Insert(Option option, const std::string& before) {
    auto at = std::find_if(_table.begin(), _table.end(), [&](const Option& o) { return o.name == before; });
    _table.insert(before.empty() ? _table.end() : at, std::move(option));
}

void CommandLine::AddFlag(const std::string& name, const std::string& help, std::function<void()> set,
                          const std::string& before) {
    Insert({name, {}, help, std::move(set), {}}, before);
}

// `valueName` must not be empty: Parse would take the entry for a flag and call its `setFlag`,
// which is not set here.
void CommandLine::AddValue(const std::string& name, const std::string& valueName, const std::string& help,
                           ValueSetter set, const std::string& before) {
    Insert({name, valueName, help, {}, std::move(set)}, before);
}

// The pointer goes into the table's vector, so adding another option can invalidate it.
const CommandLine::Option* CommandLine::Find(const std::string& name) const {
    for (const Option& o : _table)
        if (o.name == name) return &o;
    return nullptr;
}

std::string CommandLine::Usage() const {
    const std::string head = "usage: " + _program + " ";
    // `text` collects the whole output, while `line` mirrors only the current row so that its
    // length can be measured.
    std::string text = head, line = head;
    bool first = true;
    for (const Option& o : _table) {
        const std::string item = "[" + o.name + (o.valueName.empty() ? "" : " " + o.valueName) + "]";
        // With 95 characters on the row, a space and an item of 5 make 101, so the item moves to a
        // new row, indented to line up under the first item. The first item stays beside the
        // program name however long it is.
        if (!first && line.size() + 1 + item.size() > UsageWidth) {
            text += "\n" + std::string(head.size(), ' ');
            line = std::string(head.size(), ' ');
        } else if (!first) {
            text += " ";
            line += " ";
        }
        text += item;
        line += item;
        first = false;
    }
    text += "\n";
    // The help texts start in one column, set by the widest name and value: "--screenshot FILE"
    // takes 12 + 1 + 4 = 17 characters, and each left part is then padded to one more than the
    // widest.
    std::size_t column = 0;
    for (const Option& o : _table)
        column = std::max(column, o.name.size() + (o.valueName.empty() ? 0 : 1 + o.valueName.size()));
    for (const Option& o : _table) {
        std::string left = o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        left.resize(column + 1, ' ');
        text += "  " + left + o.help + "\n";
    }
    return text;
}

ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
    ParseResult r;
    std::set<std::string> seen;
    auto fail = [&r](std::string message) {
        r.ok = false;
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Help ends the parse at once, so later arguments go unchecked, but a mistake before it is
        // reported first.
        if (name == "--help" || name == "-h") {
            r.help = true;
            r.ok = true;
            return r;
        }
        if (name.rfind("--", 0) != 0) return fail("unexpected argument \"" + name + "\"");
        // Only the first "=" splits, so "--record=a=b" gives the value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Option* option = Find(name);
        if (!option) return fail("unknown option " + name);
        // The name is stored without its value, so "--seed=1 --seed 2" counts as a repeat.
        if (!seen.insert(name).second) return fail(name + " given twice");
        if (option->valueName.empty()) {
            if (inlineValue) return fail(name + " takes no value");
            option->setFlag();
            continue;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            // A following argument that starts with "--" is taken as the next option, not as the
            // value; such a value has to be written as "--name=--value". A single dash is let
            // through, so "-5" reaches the setter.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return fail(name + " needs a value");
            value = args[++i];
        }
        // Catches "--record=" as well as an empty separate argument, so setters never see an empty
        // value.
        if (value.empty()) return fail(name + " needs a value");
        if (std::string refused = option->setValue(value); !refused.empty()) return fail(refused);
    }
    // Checked after the loop because the two options may come in either order. Saving a recording
    // truncates its file, which would destroy the replay it was played from.
    if (!_options.replayFile.empty() && _options.replayFile == _options.recordFile)
        return fail("--replay and --record name the same file");
    r.ok = true;
    return r;
}

}  // namespace eng::app
