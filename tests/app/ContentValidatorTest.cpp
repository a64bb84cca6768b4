/*
 * Checks the content validator by damaging a small, valid content folder in one way at a time. The
 * fixture writes that folder into a temporary directory, and a table pairs each kind of damage
 * with the start of the line it must produce: file, JSON pointer and, in many cases, the message.
 * The loop rewrites the clean folder, applies the damage, validates and searches the reported
 * lines. Because the pointers contain array positions, the order of chunks, components and
 * children in the fixture is part of what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "app/ContentValidator.h"
#include "engine/content/Resources.h"
#include "engine/physics/Layers.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A small content folder that validates clean; each case breaks one thing in it.
class ContentValidatorTest : public ::testing::Test {
protected:
    // The resource root is shared by the whole test program, so the current one is remembered here
    // and put back by the destructor for the tests that follow.
    ContentValidatorTest() : _root(eng::Resources::Root()) { WriteCleanFixture(); }
    ~ContentValidatorTest() override {
        eng::Resources::Clear();
        eng::Resources::SetRoot(_root);
        eng::phys::Layers::LoadDefault();
    }

    void WriteCleanFixture() {
        // Emptying the folder first removes what an earlier case added or changed. It also lets
        // copy_file below succeed, as by default it throws when the target already exists.
        for (const auto& entry : fs::directory_iterator(Dir())) fs::remove_all(entry.path());
        fs::copy_file(fs::path(LASSODROP_CONTENT_DIR) / "physics.json", Dir() / "physics.json");
        Write("strings/en.json", {{"hello", "Hello"}});
        // The clean set-up is one level made of B1 alone. B2, with its Custom output, is written
        // below but stays unused until a case puts it in a level.
        SetLevels(json::array({{{"borders", {"B1"}}}}));
        Write("resources/Levels/Chunked/Border/B1.json", Chunk("B1", "Center"));
        Write("resources/Levels/Chunked/Border/B2.json", Chunk("B2", "Custom"));
        Write("resources/Finishes/Cup.json", {{"kind", "template"}, {"root", {{"name", "Cup"}, {"components", {{{"type", "FinishCup"}}}}}}});
        // Both configurations share this document, so damaging the one cup template touches both;
        // the cup case looks for the line about Cups.json.
        const json cups = {{"kind", "asset"}, {"type", "CupsConfiguration"}, {"fields", {{"cups", {{{"cup", {{"res", "Finishes/Cup"}}}}}}}}};
        Write("resources/Configuration/Cups.json", cups);
        Write("resources/Configuration/NewCups.json", cups);
        Write("solutions/level-1.json", {{"level", 1}});
    }

    // The BorderChunk is the only component, at index 0, so a component appended by a case is
    // found at /root/components/1.
    static json Chunk(const char* name, const char* output) {
        return {{"kind", "template"},
                {"version", 1},
                {"root", {{"name", name}, {"components", {{{"type", "BorderChunk"}, {"fields", {{"output", output}}}}}}}}};
    }
    fs::path Dir() const { return folder.Path(); }
    void Write(const std::string& file, const json& doc) {
        // An ofstream does not create missing folders, so the parents are made first.
        fs::create_directories((Dir() / file).parent_path());
        std::ofstream(Dir() / file) << doc.dump(1);
    }
    // The levels are stored as a string that itself holds JSON, hence the inner dump. Expected
    // pointers such as /levelsConfig/levels/0 still run straight through that string.
    void SetLevels(const json& levels) { Write("remote-config.json", {{"levelsConfig", json{{"levels", levels}}.dump()}}); }
    // Changes the first border chunk's template.
    void EditB1(const std::function<void(json&)>& edit) {
        // Starts from a fresh chunk rather than the file on disk, and hands over only its root, so
        // an edit of root["layer"] is reported at /root/layer.
        json chunk = Chunk("B1", "Center");
        edit(chunk["root"]);
        Write("resources/Levels/Chunked/Border/B1.json", chunk);
    }
    std::vector<std::string> Validate() {
        // A new validator for each run, so no object state carries over between cases; an empty
        // result means no problems.
        game::ContentValidator validator(Dir());
        return validator.Run();
    }

    TempFolder folder;

private:
    std::string _root;
};

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST_F(ContentValidatorTest, TheFixtureIsCleanAndEachBreakIsReportedWithItsFileAndPointer) {
    // The message is evaluated only on failure, when the list has a front line. A failure ends the
    // test here, since the cases mean nothing unless the starting point is valid.
    ASSERT_TRUE(Validate().empty()) << Validate().front();

    const std::string b1 = "resources/Levels/Chunked/Border/B1.json: ";
    const struct {
        const char* what;
        std::function<void()> breakIt;
        std::string expected;  // the start of the reported line
    } cases[] = {
        {"unknown component", [&] { EditB1([](json& root) { root["components"].push_back({{"type", "NoSuchPart"}}); }); },
         b1 + "/root/components/1/type: "},
        {"wrong field type", [&] { EditB1([](json& root) { root["components"][0]["fields"]["output"] = 5.5; }); },
         b1 + "/root/components/0/fields/output: "},
        {"dangling reference",
         [&] {
             EditB1([](json& root) {
                 root["children"] = json::parse(R"([{"name": "Finish", "components": [
                     {"type": "FinishTrigger", "fields": {"finishCup": {"ref": "Nope", "component": "FinishCup"}}}]}])");
             });
         },
         b1 + "/root/children/0/components/0/fields/finishCup/ref: "},
        {"missing child",
         [&] {
             EditB1([](json& root) { root["children"] = json::parse(R"([{"name": "Hazard", "components": [{"type": "Saw"}]}])"); });
         },
         b1 + "/root/children/0/components/0: Saw needs a child named \"SawObject\""},
        {"unknown layer", [&] { EditB1([](json& root) { root["layer"] = "NoSuchLayer"; }); }, b1 + "/root/layer: "},
        {"unknown tag", [&] { EditB1([](json& root) { root["tag"] = "NoSuchTag"; }); }, b1 + "/root/tag: unknown tag"},
        {"custom output mid-level",
         [&] {
             // B2 is listed first with B1 after it, so the chunk with the Custom output sits above
             // another one.
             SetLevels(json::array({{{"borders", {"B2", "B1"}}}}));
         },
         "remote-config.json: /levelsConfig/levels/0/borders/0: \"B2\" has a Custom output above another chunk"},
        {"same chunks twice",
         [&] { SetLevels(json::array({{{"borders", {"B1"}}}, {{"borders", {"B1"}}}})); Write("solutions/level-2.json", {{"level", 2}}); },
         "remote-config.json: /levelsConfig/levels/1: level 2 has the same chunks as level 1"},
        {"border chunk in a fourth level",
         [&] {
             // The four levels differ in their chunks, so none repeats another, while B1 is in all
             // of them and B2 in just two. The fixture has no file for L1; further lines about it
             // would not matter, as one matching line is enough.
             SetLevels(json::array({{{"borders", {"B1"}}}, {{"lasso", "L1"}, {"borders", {"B1"}}}, {{"borders", {"B1", "B2"}}},
                                    {{"lasso", "L1"}, {"borders", {"B1", "B2"}}}}));
             // Levels 2 to 4 get solutions as well, since the fixture has one for level 1 only.
             for (int n = 2; n <= 4; ++n) Write("solutions/level-" + std::to_string(n) + ".json", {{"level", n}});
         },
         "remote-config.json: /levelsConfig/levels/3/borders/0: border chunk \"B1\" is in more than 3 levels (1, 2, 3, 4)"},
        {"missing chunk", [&] { SetLevels(json::array({{{"borders", {"B9"}}}})); },
         "remote-config.json: /levelsConfig/levels/0/borders/0: no border chunk \"B9\""},
        {"missing string key",
         [&] {
             EditB1([](json& root) {
                 root["children"] = json::parse(
                     R"([{"name": "Label", "components": [{"type": "LocalizedText", "fields": {"key": "nope"}}]}])");
             });
         },
         b1 + "/root/children/0/components/0/fields/key: no string for the key \"nope\""},
        {"level without a solution", [&] { fs::remove(Dir() / "solutions/level-1.json"); },
         "remote-config.json: /levelsConfig/levels/0: level 1 has no solution"},
        {"solution of another level", [&] { Write("solutions/level-1.json", {{"level", 2}}); },
         "solutions/level-1.json: /level: "},
        {"duplicate style id",
         [&] {
             // Both styles get id 5. The scene lists A at index 0 and B at index 1, so the second
             // use is the one reported.
             for (const char* name : {"A", "B"})
                 Write(std::string("resources/Styles/") + name + ".json",
                       {{"kind", "asset"}, {"type", "SmallBallStyleColored"}, {"fields", {{"id", 5}}}});
             Write("scenes/Loader.json", json::parse(R"({"kind": "scene", "version": 1, "roots": [{"name": "Materials",
                 "components": [{"type": "BallsMaterialManager",
                                 "fields": {"smallBallStyles": [{"res": "Styles/A"}, {"res": "Styles/B"}]}}]}]})"));
         },
         "scenes/Loader.json: /roots/0/components/0/fields/smallBallStyles/1: style id 5 of \"Styles/B\" is already used by \"Styles/A\""},
        {"picture that does not decode",
         [&] {
             const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                           0, 0, 0, 8, 0, 0, 0, 8};
             // This file is binary and bypasses Write, so its folder has to be made here.
             fs::create_directories(Dir() / "resources/Sprites");
             // The explicit length keeps the zero bytes, which would end a C string early, and
             // binary mode prevents newline translation.
             std::ofstream(Dir() / "resources/Sprites/Broken.png", std::ios::binary)
                 << std::string(reinterpret_cast<const char*>(head), sizeof head) << "no pixels";
         },
         "resources/Sprites/Broken.png: does not decode: "},
        {"cup set without a cup", [&] { Write("resources/Finishes/Cup.json", {{"kind", "template"}, {"root", {{"name", "Cup"}}}}); },
         "resources/Configuration/Cups.json: /fields/cups/0/cup: not a finish cup template"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, damage would pile up and a line left from an earlier case could satisfy a
        // later one.
        WriteCleanFixture();
        c.breakIt();
        const auto lines = Validate();
        // One line with the expected start is enough; on failure the first reported line is shown,
        // if there is one.
        EXPECT_TRUE(HasLineStartingWith(lines, c.expected)) << (lines.empty() ? "no problem reported" : lines.front());
    }
}

}  // namespace
