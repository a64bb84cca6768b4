/*
 * Checks that text lookups always give something to show: placeholders are filled where values
 * exist, an unknown key comes back as itself, and bad files are logged. Strings come from the
 * constructor, Set or Load, and Get reads them.
 */
#include "sdk/Localization.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/sdk/SdkTestFolders.h"

namespace {

using sdk::Localization;

TEST(Localization, ValuesReplaceTheirPlaceholders) {
    Localization strings({{"stage", "Stage {0} of {1}"}, {"level", "Level {0}"}, {"plain", "Next"}});
    // The two optionals stand for {0} and {1}. Filling them one after the other would turn "{1}"
    // and "x" into "Stage x of x", so the pattern has to be filled in a single pass.
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::optional<std::string>, std::string>> cases = {
        {"stage", "2", "3", "Stage 2 of 3"},
        {"level", "12", std::nullopt, "Level 12"},
        {"level", std::nullopt, std::nullopt, "Level {0}"},  // a value not given leaves its placeholder
        {"stage", "2", std::nullopt, "Stage 2 of {1}"},
        {"stage", "{1}", "x", "Stage {1} of x"},            // a value is never substituted again
        {"plain", "7", "8", "Next"},
    };
    for (const auto& [key, value1, value2, shown] : cases) EXPECT_EQ(strings.Get(key, value1, value2), shown) << key;
}

TEST(Localization, MissingKeyGivesTheKeyAndLogsOnce) {
    Localization strings;
    strings.Set("level", "Level {0}");
    eng::LogCapture log;
    EXPECT_EQ(strings.Get("win_title", "3"), "win_title");
    EXPECT_EQ(strings.Get("win_title"), "win_title");
    EXPECT_EQ(strings.Get("fail_title"), "fail_title");
    // Three failed lookups give two lines, because repeats are suppressed per key.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.HasError("Localization key not found: win_title"));
    EXPECT_TRUE(log.HasError("Localization key not found: fail_title"));
}

// GoogleTest does not allow TEST and TEST_F to share a suite name, so the file tests get their
// own.
class LocalizationFile : public SdkTestFolders {};

TEST_F(LocalizationFile, BadFileOrEntryLogsAndLookupsStillAnswer) {
    auto file = ContentDir() / "strings" / "en.json";
    Localization strings;
    {
        Write(file, R"({"next": "Next", "count": 3, "retry": "Retry"})");
        eng::LogCapture log;
        EXPECT_TRUE(strings.Load(file));
        EXPECT_EQ(log.CountContaining("Localization key count"), 1);
        EXPECT_EQ(strings.GetCount(), 2u);
        EXPECT_EQ(strings.Get("retry"), "Retry");
    }
    for (const char* text : {R"({"next": "Next")", R"(["Next"])"}) {
        Write(file, text);
        eng::LogCapture log;
        // The same object loaded "next" successfully above, so getting the bare key back shows
        // that a failed Load also drops the earlier strings.
        EXPECT_FALSE(strings.Load(file));
        EXPECT_EQ(log.CountContaining("Localization file is not a JSON object of strings"), 1);
        EXPECT_EQ(strings.Get("next"), "next");
    }
    eng::LogCapture log;
    EXPECT_FALSE(strings.Load(ContentDir() / "strings" / "xx.json"));
    EXPECT_EQ(log.CountContaining("Localization file could not be read"), 1);
}

}  // namespace
