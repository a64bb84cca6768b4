/*
 * Checks localized labels from two sides. The Localized fixture puts its own strings into a
 * recording SDK and follows one label from key and values to the text it shows. The
 * LocalizedContent tests need no scene: they load the shipped English table and parse the authored
 * JSON of resources and scenes, looking for keys the table lacks and for words written without a
 * key. The last one compares the text of each fail reason with the table. Offenders are collected
 * first and reported at the end, so one run covers all the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/services/HubkitApp.h"
#include "game/session/LevelFailure.h"
#include "game/ui/LocalizedText.h"
#include "sdk/Localization.h"
#include "sdk/RecordingSdk.h"

namespace {

class Localized : public ::testing::Test {
protected:
    Localized() {
        // The strings are in place before the app is initialised with this SDK, and so before any
        // label can ask for them.
        sdk.EditStrings().Set("level_label", "Level {0}");
        sdk.EditStrings().Set("rich_label", "<b>{0}</b> of {1}");
        game::HubkitApp::Init(sdk);
    }
    // The destructor body runs before the members are destroyed, so the app is shut down while the
    // SDK it was given still exists.
    ~Localized() override { game::HubkitApp::Shutdown(); }
    template <class T>
    T& Make(const char* key) {
        eng::Entity& e = scene.CreateEntity("Label");
        // Points at the newest label: after a second Make, the checks on text no longer see the
        // first one.
        text = &e.AddComponent<eng::ui::Text>();
        auto& localized = e.AddComponent<T>();
        localized.SetKey(key);
        return localized;
    }

    // Declared before the scene and therefore destroyed after it, so the SDK outlives the labels.
    sdk::RecordingSdk sdk;
    eng::Scene scene{"Localized"};
    eng::ui::Text* text = nullptr;
};

TEST_F(Localized, ShowsTheKeysStringWithItsValuesOnlyWhenRefreshed) {
    auto& label = Make<game::LocalizedText>("level_label");
    scene.RunStarts();
    // With no value set, the placeholder stays in the text as it is.
    EXPECT_EQ(text->text, "Level {0}");
    // Setting a value only stores it; the text keeps its old form until RefreshView.
    label.SetVal1("7");
    EXPECT_EQ(text->text, "Level {0}");
    label.RefreshView();
    EXPECT_EQ(text->text, "Level 7");

    auto& rich = Make<game::LocalizedRichText>("");
    rich.SetVal1("3");
    rich.SetVal2("9");
    // This label was made after RunStarts, so the refresh in this call is what fills it: {0}
    // becomes 3 and {1} becomes 9.
    rich.SetKeyAndRefresh("rich_label");
    EXPECT_EQ(text->text, "<b>3</b> of 9");
    EXPECT_TRUE(text->richText);
}

TEST_F(Localized, AMissingKeySaysSoOnEveryRefresh) {
    auto& label = Make<game::LocalizedText>("");
    eng::LogCapture log;
    scene.RunStarts();
    label.RefreshView();
    EXPECT_EQ(text->text, "KEY IS MISSING");
    int errors = 0;
    // The comparison adds 1 for a matching line and 0 for any other. Two are expected, one from
    // the start and one from the explicit refresh.
    for (const auto& line : log.Lines()) errors += line.text.find("You forgot to set localization key") != std::string::npos;
    EXPECT_EQ(errors, 2);
}

// Every key that authored content asks for is in the shipped string table.
TEST(LocalizedContent, EveryAuthoredKeyIsInTheStringTable) {
    const std::filesystem::path content(LASSODROP_CONTENT_DIR);
    sdk::Localization table;
    // Fatal on failure, since with an empty table each authored key would be reported as missing.
    ASSERT_TRUE(table.Load(content / "strings" / "en.json"));
    std::set<std::string> missing;
    // A std::function rather than auto, because the lambda has to call itself by name.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            auto type = node.find("type");
            // The type is tested for being a string before it is compared, as a field called
            // "type" may hold something else in other objects.
            if (type != node.end() && type->is_string() &&
                (*type == "LocalizedText" || *type == "LocalizedRichText")) {
                const auto fields = node.value("fields", nlohmann::json::object());
                const std::string key = fields.value("key", std::string());
                // A component without fields or without a key ends up with an empty key, which
                // counts as missing too.
                if (key.empty() || !table.Has(key)) missing.insert(key);
            }
            // Goes into each member, not just known ones, so a component is found however deep it
            // is nested.
            for (const auto& [name, child] : node.items()) walk(child);
        } else if (node.is_array()) {
            for (const auto& child : node) walk(child);
        }
    };
    for (const auto& dir : {content / "resources", content / "scenes"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.path().extension() == ".json") walk(nlohmann::json::parse(std::ifstream(entry.path())));
    EXPECT_TRUE(missing.empty()) << "missing: " << (missing.empty() ? "" : *missing.begin());
}

// A text that shows words is looked up by key: a word written straight into an authored text (one
// without a LocalizedText or LocalizedRichText beside it) would never be translated. Numbers, signs and
// gate labels such as "X2" are not words.
TEST(LocalizedContent, NoAuthoredTextShowsWordsWithoutAKey) {
    const std::filesystem::path content(LASSODROP_CONTENT_DIR);
    // Matches two letters in a row, or a text that is a single letter other than X. "Level 3" and
    // "A" are caught; "X2", "x" and "5s" pass.
    const std::regex word("[A-Za-z]{2,}|^[A-WYZa-wyz]$");
    std::vector<std::string> literals;
    std::function<void(const nlohmann::json&, const std::string&, const std::string&)> walk =
        [&](const nlohmann::json& node, const std::string& file, const std::string& path) {
            if (!node.is_object()) return;
            const std::string here = path + "/" + node.value("name", std::string());
            // Gathered over all components before any text is judged, because the localizing
            // component may come after the text in the list.
            bool localized = false;
            std::vector<std::string> texts;
            for (const auto& component : node.value("components", nlohmann::json::array())) {
                const std::string type = component.value("type", std::string());
                if (type == "LocalizedText" || type == "LocalizedRichText") localized = true;
                if (type == "Text" || type == "Text3D")
                    texts.push_back(component.value("fields", nlohmann::json::object()).value("text", std::string()));
            }
            for (const std::string& text : texts)
                if (!localized && std::regex_search(text, word)) literals.push_back(file + " " + here + ": " + text);
            // Unlike the key search, this walk follows only components and children, and it
            // carries the path of names so a failure tells where the text sits.
            for (const auto& child : node.value("children", nlohmann::json::array())) walk(child, file, here);
        };
    for (const auto& dir : {content / "resources", content / "scenes"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            const nlohmann::json file = nlohmann::json::parse(std::ifstream(entry.path()));
            const std::string name = entry.path().lexically_relative(content).string();
            // A file may hold a single root or a list of them; one with neither adds nothing.
            if (file.contains("root")) walk(file["root"], name, "");
            for (const auto& root : file.value("roots", nlohmann::json::array())) walk(root, name, "");
        }
    EXPECT_TRUE(literals.empty()) << literals.size() << " literal texts, the first: " << (literals.empty() ? "" : literals[0]);
}

// Every reason a level is lost reads from the string table.
TEST(LocalizedContent, EveryFailReasonHasItsKeyInTheStringTable) {
    sdk::Localization table;
    ASSERT_TRUE(table.Load(std::filesystem::path(LASSODROP_CONTENT_DIR) / "strings" / "en.json"));
    // Walks the enum by number, so its values must be contiguous, and a new reason has to lie
    // between these two ends to be covered.
    for (int r = static_cast<int>(game::FailReason::RopeCut); r <= static_cast<int>(game::FailReason::BombInGoal); ++r) {
        game::LevelFailure failure{static_cast<game::FailReason>(r), 12, 40};
        ASSERT_TRUE(table.Has(failure.GetTextKey())) << r;
        // 12 and 40 are sample values: GetText must equal the table's string with the same two
        // filled in, in the same order.
        EXPECT_EQ(table.Get(failure.GetTextKey(), std::string("12"), std::string("40")), failure.GetText()) << r;
    }
}

}  // namespace
