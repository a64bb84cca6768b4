#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/services/HubkitApp.h"
#include "game/ui/LocalizedText.h"
#include "sdk/Localization.h"
#include "sdk/RecordingSdk.h"

namespace {

class Localized : public ::testing::Test {
protected:
    Localized() {
        sdk.EditStrings().Set("level_label", "Level {0}");
        sdk.EditStrings().Set("rich_label", "<b>{0}</b> of {1}");
        game::HubkitApp::Init(sdk);
    }
    ~Localized() override { game::HubkitApp::Shutdown(); }
    template <class T>
    T& Make(const char* key) {
        eng::Entity& e = scene.CreateEntity("Label");
        text = &e.AddComponent<eng::ui::Text>();
        auto& localized = e.AddComponent<T>();
        localized.SetKey(key);
        return localized;
    }

    sdk::RecordingSdk sdk;
    eng::Scene scene{"Localized"};
    eng::ui::Text* text = nullptr;
};

TEST_F(Localized, ShowsTheKeysStringWithItsValuesOnlyWhenRefreshed) {
    auto& label = Make<game::LocalizedText>("level_label");
    scene.RunStarts();
    EXPECT_EQ(text->text, "Level {0}");
    label.SetVal1("7");
    EXPECT_EQ(text->text, "Level {0}");
    label.RefreshView();
    EXPECT_EQ(text->text, "Level 7");

    auto& rich = Make<game::LocalizedRichText>("");
    rich.SetVal1("3");
    rich.SetVal2("9");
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
    for (const auto& line : log.Lines()) errors += line.text.find("You forgot to set localization key") != std::string::npos;
    EXPECT_EQ(errors, 2);
}

// Every key that authored content asks for is in the shipped string table.
TEST(LocalizedContent, EveryAuthoredKeyIsInTheStringTable) {
    const std::filesystem::path content(LASSODROP_CONTENT_DIR);
    sdk::Localization table;
    ASSERT_TRUE(table.Load(content / "strings" / "en.json"));
    std::set<std::string> missing;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            auto type = node.find("type");
            if (type != node.end() && type->is_string() &&
                (*type == "LocalizedText" || *type == "LocalizedRichText")) {
                const auto fields = node.value("fields", nlohmann::json::object());
                const std::string key = fields.value("key", std::string());
                if (key.empty() || !table.Has(key)) missing.insert(key);
            }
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

}  // namespace
