/*
 * Loads the content folder through the engine's loaders and gathers their errors, plus the
 * findings of its own checks, into one list of problem lines. Run resets that list, points the
 * shared resource and layer state at the folder, and calls the checks in a fixed order, strings
 * first because the node checks look up the keys they collect. Node checks walk the raw JSON
 * rather than built entities, so a message can carry a JSON pointer. The level checks start from
 * the list inside the remote config and record on the way which component types each level's
 * chunks hold.
 */
#include "app/ContentValidator.h"

#include <algorithm>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateLoader.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Sprite.h"
#include "game/data/ConfigurationProvider.h"
#include "game/data/CupsConfiguration.h"
#include "game/data/LevelsConfig.h"
#include "game/level/BorderChunk.h"
#include "sdk/HubkitGameConfig.h"
#include "sdk/Localization.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Children that components look up by name when they start.
const std::map<std::string, std::vector<std::string>, std::less<>>& RequiredChildren() {
    // Built on the first call and returned by reference afterwards. CheckNodes compares an
    // iterator from one call with end() from another, which is valid only because both calls give
    // the same map.
    static const std::map<std::string, std::vector<std::string>, std::less<>> table{
        {"ComponentMultiplier", {"Multiplier"}}, {"ComponentSubtraction", {"Multiplier"}},
        {"Saw", {"SawObject"}},                  {"Flamethrower", {"FlameParticles"}},
        {"PhysicButton", {"ButtonObject"}},      {"Fan", {"FanParticles"}},
        {"ObstacleMover", {"DrivenObject"}},
    };
    return table;
}

// Escapes a key for use as one step of a JSON pointer, where "/" separates steps and "~" starts an
// escape: "a/b~c" becomes "a~1b~0c". Each source character is handled once, so the "~" of an
// inserted escape is not escaped again.
std::string Escape(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// "X.json: message" or "X.json: /pointer: message" as the loaders log them, relative to `prefix`.
std::string Relative(const std::string& prefix, const std::string& line) { return prefix + line; }

// Resource path of a file under the resources folder ("Levels/Chunked/Border/B7").
std::string ResourcePathOf(const fs::path& resources, const fs::path& file) {
    // Only the last extension is dropped, and generic_string gives forward slashes on every
    // platform, which is the form the resource paths in the content use.
    std::string path = fs::relative(file, resources).replace_extension().generic_string();
    return path;
}

// A type name the registry does not know counts as "not present", so a component whose type was
// never registered leads to a reported problem instead of a crash.
bool HasComponentNamed(const eng::Entity& entity, std::string_view type) {
    const eng::TypeInfo* info = eng::TypeRegistry::Global().Find(type);
    if (!info) return false;
    for (const auto& component : entity.Components())
        if (info->isInstance(*component)) return true;
    return false;
}

}  // namespace

ContentValidator::ContentValidator(fs::path contentDir) : _contentDir(std::move(contentDir)) {}

// An empty pointer is left out together with its separator. Report("a.json", "/root/tag", "x")
// gives "a.json: /root/tag: x", and with an empty pointer it gives "a.json: x".
void ContentValidator::Report(const std::string& file, const std::string& pointer, const std::string& message) {
    _problems.push_back(pointer.empty() ? file + ": " + message : file + ": " + pointer + ": " + message);
}

// Returns a reference to the member list, so a later Run on the same validator clears and refills
// what the caller holds. Copy the list to keep the results of two runs.
const std::vector<std::string>& ContentValidator::Run() {
    _problems.clear();
    _coverage.clear();
    // Resources is shared by the whole program, so it is cleared and pointed at this content
    // folder before any check loads through it. It keeps this root after Run returns.
    eng::Resources::Clear();
    eng::Resources::SetRoot((_contentDir / "resources").string());
    {
        // The capture lives only inside this block, so lines logged by the later checks do not end
        // up in it. Its lines are turned into problems only when the load fails.
        eng::LogCapture log;
        if (!eng::phys::Layers::Load((_contentDir / "physics.json").string()))
            for (const auto& line : log.Lines()) Report("physics.json", "", line.text);
    }
    // Templates name their layers as text, so the resolver has to be in place before the first
    // template loads, and it answers from the table read just above.
    eng::Resources::SetLayerResolver([](std::string_view name) { return eng::phys::Layers::NameToLayer(name); });
    // Must come before CheckResources and CheckScenes: both reach CheckNodes, which looks each
    // text key up in the set filled here and would report keys that do exist.
    CheckStrings();
    CheckResources();
    CheckPictures();
    CheckScenes();
    CheckCupSets();
    CheckRemoteConfigAndLevels();
    return _problems;
}

// Goes through every JSON file under resources in two ways: templates and assets are loaded by the
// engine to collect its errors, and the node tree of a template is then checked as plain JSON. A
// file of another kind only has to parse.
void ContentValidator::CheckResources() {
    const fs::path resources = _contentDir / "resources";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(resources))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no defined order, so sorting keeps the order of the reported
    // problems the same from run to run and from machine to machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string label = "resources/" + fs::relative(file, resources).generic_string();
        json doc;
        std::string error;
        if (!eng::ReadJsonFile(file.string(), doc, error)) {
            Report(label, "", error);
            continue;
        }
        const std::string kind = doc.is_object() ? doc.value("kind", std::string()) : std::string();
        if (kind == "template" || kind == "asset") {
            eng::LogCapture log;
            // Load reports its outcome through this variable. The starting value means that a call
            // which leaves it untouched counts as loaded.
            eng::Resources::Status status = eng::Resources::Status::Loaded;
            eng::Resources::Load(ResourcePathOf(resources, file), &status);
            // Only lines at error level become problems. Their text already starts with a path
            // relative to the resources folder, so just the "resources/" prefix is added instead
            // of going through Report.
            for (const auto& line : log.Lines())
                if (line.level == eng::Log::Level::Error) _problems.push_back(Relative("resources/", line.text));
            // Covers a load that fails without logging anything, which would otherwise pass
            // unnoticed. When there are log lines, this general message is left out.
            if (status == eng::Resources::Status::Broken && log.Lines().empty()) Report(label, "", "does not load");
        }
        // Uses the parsed document and not the loaded template, so the nodes are checked even when
        // the load above has failed.
        if (kind == "template" && doc.contains("root")) CheckNodes(label, doc["root"], "/root");
    }
}

// Sprites are decoded when first drawn; every picture is decoded here so a broken one shows now.
void ContentValidator::CheckPictures() {
    const fs::path resources = _contentDir / "resources";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(resources))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // The decoder's own explanation goes into the message, and the loop carries on, so one run
    // lists all the pictures that do not decode.
    for (const fs::path& file : files) {
        std::string error;
        if (!eng::ui::Sprite::Decodes(file.string(), error))
            Report("resources/" + fs::relative(file, resources).generic_string(), "", "does not decode: " + error);
    }
}

// Builds each scene file once to collect the loader's errors, then checks its nodes as JSON.
// Unlike the resources, the scenes are taken from the top folder only, without its subfolders.
void ContentValidator::CheckScenes() {
    const fs::path scenes = _contentDir / "scenes";
    // Content without a scenes folder is accepted and reports nothing. The test is also needed
    // because directory_iterator throws on a missing folder.
    if (!fs::is_directory(scenes)) return;
    for (const auto& entry : fs::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        const std::string label = "scenes/" + entry.path().filename().string();
        json doc;
        std::string error;
        if (!eng::ReadJsonFile(entry.path().string(), doc, error)) {
            Report(label, "", error);
            continue;
        }
        // The scene is built under a temporary holder in the prototype scene, so the active scene
        // is not touched.
        eng::Entity& holder = eng::Resources::NewPrototypeHolder("validate:" + label);
        eng::TemplateLoader loader(label, eng::Resources::PrototypeScene());
        loader.BuildScene(doc, holder);
        // The loader was given the "scenes/..." label, so its errors are taken over without a
        // prefix. They are copied before the loader goes out of scope.
        for (const auto& e : loader.Errors()) _problems.push_back(e);
        // The built entities were needed only for the loader's errors, so the holder is removed
        // before the next file is read.
        eng::Resources::PrototypeScene().DestroyImmediate(holder);
        // A scene has a list of roots where a template has a single one, so the pointers start
        // with "/roots/0", "/roots/1" and so on instead of "/root".
        if (auto roots = doc.find("roots"); roots != doc.end() && roots->is_array())
            for (std::size_t i = 0; i < roots->size(); ++i) CheckNodes(label, (*roots)[i], "/roots/" + std::to_string(i));
    }
}

// Tags against the layer table, the children components look up, and the texts they show.
void ContentValidator::CheckNodes(const std::string& file, const json& node, const std::string& pointer) {
    // The recursion passes on whatever stands in a children array, so an entry that is not an
    // object ends here without a message of its own.
    if (!node.is_object()) return;
    // A missing or empty tag means the node has none and is accepted. Other tags must match an
    // entry of the layer table exactly, which is why Run loads physics.json first.
    if (auto tag = node.find("tag"); tag != node.end() && tag->is_string() && !tag->get<std::string>().empty()) {
        const auto& tags = eng::phys::Layers::Tags();
        if (std::find(tags.begin(), tags.end(), tag->get<std::string>()) == tags.end())
            Report(file, pointer + "/tag", "unknown tag \"" + tag->get<std::string>() + "\"");
    }
    // Names of the node's children, authored here or brought by the template it is an instance of.
    std::set<std::string> childNames;
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            if (child.is_object() && child.contains("name") && child["name"].is_string())
                childNames.insert(child["name"].get<std::string>());
    // An instance brings the direct children of its template, so a required child may come from
    // there. If the template does not load, its names are simply absent and a component that needs
    // one is reported as well.
    if (auto instance = node.find("instance"); instance != node.end() && instance->is_string())
        if (const eng::Entity* proto = eng::Resources::LoadTemplate(instance->get<std::string>()))
            for (const eng::Entity* child : proto->GetTransform().Children()) childNames.insert(child->Name());

    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (std::size_t i = 0; i < components->size(); ++i) {
            const json& component = (*components)[i];
            if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) continue;
            const std::string type = component["type"].get<std::string>();
            const std::string at = pointer + "/components/" + std::to_string(i);
            // Looks at direct children only. A node with a "Saw" component but no child called
            // "SawObject" gives: Saw needs a child named "SawObject".
            if (auto required = RequiredChildren().find(type); required != RequiredChildren().end())
                for (const std::string& name : required->second)
                    if (!childNames.contains(name)) Report(file, at, type + " needs a child named \"" + name + "\"");
            if (type == "BallsMaterialManager") CheckStyleCatalogue(file, component, at);
            if (type == "LocalizedText" || type == "LocalizedRichText") {
                // Missing fields are read as an empty object, which leads to the same "without a
                // key" message as an empty key. A key that is present has to be one that
                // CheckStrings collected.
                const json fields = component.value("fields", json::object());
                const std::string key = fields.is_object() ? fields.value("key", std::string()) : std::string();
                if (key.empty()) Report(file, at, type + " without a key");
                else if (!_localizationKeys.contains(key)) Report(file, at + "/fields/key", "no string for the key \"" + key + "\"");
            }
        }
    }
    // Each level of depth adds a step to the pointer, for example "/root/children/0/children/2".
    // Nodes inside an instanced template are not visited from here; they are checked with that
    // template's own file.
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            CheckNodes(file, (*children)[i], pointer + "/children/" + std::to_string(i));
}

// Style ids are the keys of the stored ball collection: each one once in the catalogue.
void ContentValidator::CheckStyleCatalogue(const std::string& file, const json& component, const std::string& pointer) {
    // Reads each style file the catalogue refers to and compares the ids found there. Entries
    // without a usable path or an integer id are passed over, because this check is about
    // duplicates alone.
    const json fields = component.value("fields", json::object());
    if (!fields.is_object() || !fields.contains("smallBallStyles") || !fields["smallBallStyles"].is_array()) return;
    const json& styles = fields["smallBallStyles"];
    std::map<int, std::string> owners;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (!styles[i].is_object() || !styles[i].contains("res") || !styles[i]["res"].is_string()) continue;
        const std::string path = styles[i]["res"].get<std::string>();
        json style;
        std::string error;
        // A style file that exists but does not parse is reported by CheckResources under its own
        // name, so it is skipped here to avoid a second message.
        if (!eng::ReadJsonFile((_contentDir / "resources" / (path + ".json")).string(), style, error)) continue;
        const json styleFields = style.value("fields", json::object());
        if (!styleFields.is_object() || !styleFields.contains("id") || !styleFields["id"].is_number_integer()) continue;
        const int id = styleFields["id"].get<int>();
        const std::string at = pointer + "/fields/smallBallStyles/" + std::to_string(i);
        // emplace leaves an existing entry alone, so the first style keeps the id and each later
        // one is reported against it. If entries 0, 2 and 5 all use id 4, the messages are at 2
        // and 5, and both name the path of entry 0.
        if (auto [it, added] = owners.emplace(id, path); !added)
            Report(file, at, "style id " + std::to_string(id) + " of \"" + path + "\" is already used by \"" + it->second + "\"");
    }
}

void ContentValidator::CheckStrings() {
    const fs::path file = _contentDir / "strings" / "en.json";
    json doc;
    std::string error;
    // No keys are added when the file cannot be read or is not an object, so the checks that
    // follow find none from it.
    if (!eng::ReadJsonFile(file.string(), doc, error)) {
        Report("strings/en.json", "", error);
        return;
    }
    if (!doc.is_object()) {
        Report("strings/en.json", "", "expected an object of key -> text");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        // A key whose value is not a string is not collected, so a text component that uses it is
        // reported in addition to this entry.
        if (!value.is_string()) Report("strings/en.json", "/" + Escape(key), "expected a string");
        else _localizationKeys.insert(key);
    }
}

// Checks both cup sets, the one chosen by false and the one chosen by true, through the same
// provider call the configuration offers. Each message names the file behind the set.
void ContentValidator::CheckCupSets() {
    for (bool isNew : {false, true}) {
        const std::string label = std::string("resources/") +
                                  (isNew ? ConfigurationProvider::CupsNewConfigPath : ConfigurationProvider::CupsConfigPath) +
                                  ".json";
        const CupsConfiguration* set = ConfigurationProvider::ObtainCupsConfig(isNew);
        if (!set) {
            Report(label, "", "the cup set does not load");
            continue;
        }
        if (set->cups.empty()) Report(label, "/fields/cups", "no cup styles");
        for (std::size_t i = 0; i < set->cups.size(); ++i) {
            // A reference that gives no entity and a template without a FinishCup component end in
            // the same message, because neither can serve as a cup.
            const eng::Entity* cup = set->cups[i].cup.Get();
            if (!cup || !HasComponentNamed(*cup, "FinishCup"))
                Report(label, "/fields/cups/" + std::to_string(i) + "/cup", "not a finish cup template");
        }
    }
}

// Reads the remote config, parses the level list held inside it, and checks that the chunks each
// level names exist. Only a list that parses completely goes on to the variety and solution
// checks.
void ContentValidator::CheckRemoteConfigAndLevels() {
    const std::string label = "remote-config.json";
    // A file that cannot be opened gives an empty text here, and it is left to the config and the
    // level list test below to react to that.
    std::ifstream in(_contentDir / label);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sdk::HubkitGameConfig config;
    {
        eng::LogCapture log;
        // The label is handed over as the source name, and the captured error lines are added to
        // the problems as they are, without a prefix.
        config.ApplyJson(text, label);
        for (const auto& line : log.Lines())
            if (line.level == eng::Log::Level::Error) _problems.push_back(line.text);
    }
    if (!config.levelsConfig) {
        Report(label, "/levelsConfig", "no level list");
        CheckSolutions(0);
        return;
    }
    // The level list is itself JSON text stored inside the config, so it is parsed a second time.
    // Exceptions are turned off for this call, and a failure shows as a discarded value, which is
    // thrown below so that bad JSON and bad fields share one handler.
    const json levels = json::parse(*config.levelsConfig, nullptr, false);
    LevelsConfig parsed;
    try {
        if (levels.is_discarded()) throw std::invalid_argument("not JSON");
        parsed = levels.get<LevelsConfig>();
    } catch (const std::exception& e) {
        Report(label, "/levelsConfig", std::string("the level list does not parse: ") + e.what());
        CheckSolutions(0);
        return;
    }
    for (std::size_t i = 0; i < parsed.levels.size(); ++i) {
        const LevelConfig& level = parsed.levels[i];
        // Levels are numbered from one in messages, coverage and solution files, while JSON
        // pointers count from zero: level 1 is "/levelsConfig/levels/0".
        const int number = static_cast<int>(i) + 1;
        const std::string at = "/levelsConfig/levels/" + std::to_string(i);
        // Neither a lasso nor a border chunk is named, so there is nothing to look up, and the
        // rest of the entry is skipped.
        if (level.lasso.empty() && level.borders.empty()) {
            Report(label, at, "an empty entry falls back to a lasso level");
            continue;
        }
        // A level may name a lasso chunk and border chunks together, so this is not an alternative
        // to the loop below. Both parts are checked and both count towards the coverage.
        if (!level.lasso.empty()) {
            const std::string path = "Levels/Chunked/Lasso/" + level.lasso;
            if (!eng::Resources::LoadTemplate(path)) Report(label, at + "/lasso", "no lasso chunk \"" + level.lasso + "\": the fallback would be played");
            else CollectCoverage(number, path);
        }
        for (std::size_t k = 0; k < level.borders.size(); ++k) {
            const std::string path = "Levels/Chunked/Border/" + level.borders[k];
            const eng::Entity* chunk = eng::Resources::LoadTemplate(path);
            const std::string chunkAt = at + "/borders/" + std::to_string(k);
            if (!chunk) {
                Report(label, chunkAt, "no border chunk \"" + level.borders[k] + "\": the fallback would be played");
                continue;
            }
            CollectCoverage(number, path);
            const BorderChunk* border = chunk->GetComponent<BorderChunk>();
            // Custom output is accepted only on the last chunk of a level: with three chunks, k =
            // 0 and k = 1 are reported and k = 2 is not. Writing k + 1 < size avoids subtracting
            // from an unsigned size.
            if (!border) Report(label, chunkAt, "\"" + level.borders[k] + "\" has no BorderChunk");
            else if (border->output == BorderChunkOutput::Custom && k + 1 < level.borders.size())
                Report(label, chunkAt, "\"" + level.borders[k] + "\" has a Custom output above another chunk");
        }
    }
    CheckLevelVariety(parsed);
    CheckSolutions(static_cast<int>(parsed.levels.size()));
}

// A player should not meet the same level twice, nor one border chunk in many levels.
void ContentValidator::CheckLevelVariety(const LevelsConfig& parsed) {
    // The message further down prints levels[0] to levels[2] and the current number, so it has to
    // be changed together with this limit.
    constexpr std::size_t kMaxLevelsPerBorderChunk = 3;
    std::map<std::vector<std::string>, int> firstWithSequence;
    std::map<std::string, std::vector<int>> levelsOfChunk;
    for (std::size_t i = 0; i < parsed.levels.size(); ++i) {
        const LevelConfig& level = parsed.levels[i];
        const int number = static_cast<int>(i) + 1;
        const std::string at = "/levelsConfig/levels/" + std::to_string(i);
        // Empty entries were reported by the caller. Left in, they would all count as copies of
        // each other.
        if (level.lasso.empty() && level.borders.empty()) continue;
        // The lasso always takes the first place, even when empty, so a level with only lasso "A"
        // and a level with only border "A" stay different: {"A"} against {"", "A"}.
        std::vector<std::string> sequence{level.lasso};
        sequence.insert(sequence.end(), level.borders.begin(), level.borders.end());
        // The map keeps the first level with a sequence, so further copies are all compared with
        // that one. The order of the border chunks counts: "B1", "B2" is not the same level as
        // "B2", "B1".
        if (auto [it, added] = firstWithSequence.emplace(sequence, number); !added)
            Report("remote-config.json", at, "level " + std::to_string(number) + " has the same chunks as level " + std::to_string(it->second));
        std::set<std::string> seen;
        for (std::size_t k = 0; k < level.borders.size(); ++k) {
            const std::string& chunk = level.borders[k];
            // A chunk repeated within one level counts once, since the limit is on the number of
            // levels and not on the number of uses.
            if (!seen.insert(chunk).second) continue;
            std::vector<int>& levels = levelsOfChunk[chunk];
            levels.push_back(number);
            // Testing for equality gives one message per chunk, at the level that first goes over
            // the limit. A chunk in levels 2, 5, 7, 9 and 12 is reported at level 9 with "(2, 5,
            // 7, 9)", and level 12 adds nothing.
            if (levels.size() == kMaxLevelsPerBorderChunk + 1)
                Report("remote-config.json", at + "/borders/" + std::to_string(k),
                       "border chunk \"" + chunk + "\" is in more than " + std::to_string(kMaxLevelsPerBorderChunk) + " levels (" +
                           std::to_string(levels[0]) + ", " + std::to_string(levels[1]) + ", " + std::to_string(levels[2]) + ", " +
                           std::to_string(number) + ")");
        }
    }
}

// Expects one file per level, "level-1.json" up to the level count, and checks only that it
// exists, parses and names its own level. The steps of the solution are not examined.
void ContentValidator::CheckSolutions(int levelCount) {
    const fs::path folder = _contentDir / "solutions";
    for (int number = 1; number <= levelCount; ++number) {
        const std::string name = "level-" + std::to_string(number) + ".json";
        const fs::path file = folder / name;
        if (!fs::exists(file)) {
            // Reported against the level's entry in the remote config, because there is no
            // solution file to point at.
            Report("remote-config.json", "/levelsConfig/levels/" + std::to_string(number - 1), "level " + std::to_string(number) + " has no solution " + name);
            continue;
        }
        json doc;
        std::string error;
        if (!eng::ReadJsonFile(file.string(), doc, error)) {
            Report("solutions/" + name, "", error);
            continue;
        }
        // The tests depend on their order: the key must exist and hold an integer before it is
        // read as one. A file copied from another level fails at the last test.
        if (!doc.is_object() || !doc.contains("level") || !doc["level"].is_number_integer() || doc["level"].get<int>() != number)
            Report("solutions/" + name, "/level", "expected the level number " + std::to_string(number));
    }
}

// Adds the level number to each registered component type found anywhere in the chunk's tree. The
// numbers are kept in a set, so a type used many times in one level is listed once.
void ContentValidator::CollectCoverage(int levelNumber, const std::string& chunkPath) {
    const eng::Entity* chunk = eng::Resources::LoadTemplate(chunkPath);
    if (!chunk) return;
    // Held in a std::function captured by reference, because the lambda has to call itself for the
    // children.
    std::function<void(const eng::Entity&)> walk = [&](const eng::Entity& e) {
        for (const auto& component : e.Components()) {
            // typeid on a reference to a polymorphic object gives its actual type, so a component
            // is counted under its own class and not under Component. Types the registry does not
            // know are left out.
            const eng::Component& c = *component;
            if (const eng::TypeInfo* info = eng::TypeRegistry::Global().Find(std::type_index(typeid(c))))
                _coverage[info->name].insert(levelNumber);
        }
        for (const eng::Entity* child : e.GetTransform().Children()) walk(*child);
    };
    walk(*chunk);
}

// Both containers are ordered, so types come out by name and levels in ascending order, for
// example "  Saw: 2 5". Before Run there is just the heading.
void ContentValidator::PrintCoverage(std::ostream& out) const {
    out << "component coverage (component: levels)\n";
    for (const auto& [type, levels] : _coverage) {
        out << "  " << type << ":";
        for (int level : levels) out << ' ' << level;
        out << '\n';
    }
}

}  // namespace game
