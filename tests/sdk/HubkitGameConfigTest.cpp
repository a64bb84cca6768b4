/*
 * Checks how the game's remote settings are read from JSON text and what remains when the text or
 * a value is unusable. The tests go through the table of keys, which ties each name to a field of
 * the config, so they cover the names as well as the fields. ApplyJson starts from the defaults in
 * the object and replaces only what it accepts. Two helpers turn a config into JSON, so that whole
 * configs can be compared at once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/HubkitGameConfig.h"

namespace {

using sdk::HubkitGameConfig;
using nlohmann::json;

// The value of one key, read through the key table.
json ValueOf(const HubkitGameConfig& config, const HubkitGameConfig::Key& key) {
    // The table holds pointers to members of several types in a variant. The visitor applies the
    // one held to the config and converts the value to JSON.
    return std::visit(
        [&](auto field) -> json {
            const auto& value = config.*field;
            // The optional text is the one field that can be without a value, and it is turned
            // into null then. The other types convert directly.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<std::string>>)
                return value ? json(*value) : json(nullptr);
            else
                return json(value);
        },
        key.field);
}

// The result is an object keyed by name, so two configs compare equal whatever the order of the
// keys, and a failure prints the names.
json AllValues(const HubkitGameConfig& config) {
    json all = json::object();
    for (const auto& key : HubkitGameConfig::Keys()) all[std::string(key.name)] = ValueOf(config, key);
    return all;
}

// An unknown name throws, so a misspelt key in a test fails loudly instead of comparing nothing.
const HubkitGameConfig::Key& KeyNamed(std::string_view name) {
    for (const auto& key : HubkitGameConfig::Keys())
        if (key.name == name) return key;
    throw std::runtime_error("no key " + std::string(name));
}

TEST(HubkitGameConfig, KeysInDeclarationOrderWithTheirDefaults) {
    // The fractions are written as floats on purpose. The fields are floats, and 0.8f widened to
    // double is not equal to the double 0.8, so a plain literal would fail the exact comparison.
    const std::vector<std::pair<std::string, json>> expected = {
        {"levelsConfig", nullptr},
        {"immediateTransferToSecondPart", 0},
        {"showRateUsAtLevelIndex", 3},
        {"loseCupButtonDelaySeconds", 2.5f},
        {"cupsFillingMetaEnable", 1},
        {"cupsUnlockProgression", "1,7,12,20"},
        {"borderSnapToAnchorRadiusMultiplier", 3.0f},
        {"winScreenMaxDelay", 1.0f},
        {"showSkipButtonAfterFailsAmount", 2},
        {"useFinishSpeedUp", 1},
        {"newCups", 0},
        {"cancelBorderInRestrictedZone", 1},
        {"disabledLineCancelThreshold", 5.0f},
        {"hapticCommonCooldown", 0.05f},
        {"hapticFinishCooldown", 0.15f},
        {"randomBallPriceBase", 30},
        {"randomBallPriceAddition", 15},
        {"inLevelShopRewardedBallSequence", "32,33,35"},
        {"inLevelShopFirstLevelsIndexes", "3,7,11"},
        {"inLevelShopLevelInterval", 7},
        {"firstStarCoeff", 0.8f},
        {"secondStarCoeff", 0.83f},
        {"thirdStarCoeff", 0.85f},
        {"showShopOptionFromLevelIndex", 10},
        {"lassoStartPointEnabled", 0},
        {"chestRoomEnabled", 0},
        {"chestsKeyForcedLevels", "3,4,5,6,7,9"},
        {"chestsAutoGiveKeyEachXLevel", 2},
        {"chestRoomBestPrizes", "65b4,78b8,60b3,64b7"},
        {"chestRoomStarsBestPrizeBase", 35},
        {"chestRoomStarsBestPrizeLevelRate", 0.2f},
    };
    HubkitGameConfig config;
    auto keys = HubkitGameConfig::Keys();
    // Asserted first, because the loop reads both lists by the same index. A key added to the
    // table without an entry here fails at this point.
    ASSERT_EQ(keys.size(), expected.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].name, expected[i].first) << "key " << i;
        // Comparing by position also catches two keys that have swapped their places in the table.
        EXPECT_EQ(ValueOf(config, keys[i]), expected[i].second) << expected[i].first;
    }
    // A fresh install: no chest keys, no lasso start point.
    EXPECT_FALSE(config.IsChestRoomEnabled());
    EXPECT_FALSE(config.IsLassoStartPointEnabled());
    EXPECT_FALSE(config.levelsConfig.has_value());
}

TEST(HubkitGameConfig, RemoteValuesReplaceEveryDefault) {
    // A distinct accepted value per key, so a key wired to the wrong field shows.
    json remote = {
        {"levelsConfig", R"({"levels":[{"lasso":"L1","borders":["B1","B2"]}]})"},
        {"immediateTransferToSecondPart", 1},
        {"showRateUsAtLevelIndex", 5},
        {"loseCupButtonDelaySeconds", 1.25f},
        {"cupsFillingMetaEnable", 0},
        {"cupsUnlockProgression", "5"},
        {"borderSnapToAnchorRadiusMultiplier", 2.5f},
        {"winScreenMaxDelay", 0.5f},
        {"showSkipButtonAfterFailsAmount", 4},
        {"useFinishSpeedUp", 0},
        {"newCups", 1},
        {"cancelBorderInRestrictedZone", 0},
        {"disabledLineCancelThreshold", 7.5f},
        {"hapticCommonCooldown", 0.1f},
        {"hapticFinishCooldown", 0.3f},
        {"randomBallPriceBase", 40},
        {"randomBallPriceAddition", 20},
        {"inLevelShopRewardedBallSequence", "1,2"},
        {"inLevelShopFirstLevelsIndexes", "4,8"},
        {"inLevelShopLevelInterval", 9},
        {"firstStarCoeff", 0.7f},
        {"secondStarCoeff", 0.75f},
        {"thirdStarCoeff", 0.9f},
        {"showShopOptionFromLevelIndex", 12},
        {"lassoStartPointEnabled", 1},
        {"chestRoomEnabled", 1},
        {"chestsKeyForcedLevels", "2,3"},
        {"chestsAutoGiveKeyEachXLevel", 3},
        {"chestRoomBestPrizes", "10s1"},
        {"chestRoomStarsBestPrizeBase", 50},
        {"chestRoomStarsBestPrizeLevelRate", 0.5f},
    };
    // A new key must get a remote value here too, otherwise this test would no longer cover all of
    // them.
    ASSERT_EQ(remote.size(), HubkitGameConfig::Keys().size());
    HubkitGameConfig config;
    eng::LogCapture log;
    EXPECT_TRUE(config.ApplyJson(remote.dump(), "remote.json"));
    // Accepted values are applied silently, so a single line here would mean that one was refused
    // or its key unknown.
    EXPECT_TRUE(log.Lines().empty());
    // The distinct values make this one comparison enough: a key that writes into another key's
    // field changes two entries.
    EXPECT_EQ(AllValues(config), remote);
    EXPECT_TRUE(config.IsImmediateTransferToSecondPart());
    // Some switches are off by default and others on, and the remote values turn each of them
    // round. The queries are checked besides the raw numbers.
    EXPECT_FALSE(config.IsCupsFillingMetaEnable());
    EXPECT_FALSE(config.HasToUseSpeedUpOnFinish());
    EXPECT_TRUE(config.IsNewCups());
    EXPECT_FALSE(config.HasToCancelBorderOnTouchUpInRestrictedZone());
    EXPECT_TRUE(config.IsLassoStartPointEnabled());
    EXPECT_TRUE(config.IsChestRoomEnabled());
}

TEST(HubkitGameConfig, KeysNotSentKeepTheirDefaults) {
    HubkitGameConfig config;
    // A whole number is accepted for a float field, so 2 arrives as 2.0.
    ASSERT_TRUE(config.ApplyJson(R"({"winScreenMaxDelay": 2})", "remote.json"));
    // The expectation is a fresh config with one entry changed, which shows that the other keys
    // were left alone.
    json expected = AllValues(HubkitGameConfig{});
    expected["winScreenMaxDelay"] = 2.0f;
    EXPECT_EQ(AllValues(config), expected);
}

TEST(HubkitGameConfig, MalformedTextLogsAndKeepsDefaults) {
    // The first two texts are not valid JSON. The other three are, but their top level is an
    // array, a number or a string and not an object, and they are refused in the same way.
    for (const char* text : {"{\"newCups\": 1,", "", "[{\"newCups\": 1}]", "42", "\"newCups\""}) {
        SCOPED_TRACE(text);
        HubkitGameConfig config;
        eng::LogCapture log;
        EXPECT_FALSE(config.ApplyJson(text, "remote.json"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, eng::Log::Level::Error);
        // The message has to name the source passed in, so that a reader of the log can tell which
        // text was broken.
        EXPECT_NE(log.Lines()[0].text.find("remote.json"), std::string::npos);
        EXPECT_EQ(AllValues(config), AllValues(HubkitGameConfig{}));
    }
}

TEST(HubkitGameConfig, UnusableValueLogsAndKeepsThatKeysDefault) {
    // Wrong types, numbers outside the range of the field and malformed lists. Lists are checked
    // item by item: an empty item, a zero in cupsUnlockProgression, a trailing comma or a letter
    // makes the whole value unusable.
    const std::vector<std::pair<std::string, json>> cases = {
        {"showRateUsAtLevelIndex", "5"},        // number sent as text
        {"showRateUsAtLevelIndex", 2.5},        // not whole
        {"showRateUsAtLevelIndex", 5000000000}, // beyond 32 bits
        {"newCups", true},
        {"newCups", nullptr},
        {"firstStarCoeff", "0.5"},
        {"firstStarCoeff", 0},                  // a divisor
        {"firstStarCoeff", 1.5},
        {"secondStarCoeff", -0.2},
        {"randomBallPriceBase", -30},           // a purchase would pay the player
        {"hapticCommonCooldown", -1},
        {"cupsUnlockProgression", 5},
        {"cupsUnlockProgression", ""},
        {"cupsUnlockProgression", "1,,7"},
        {"cupsUnlockProgression", "1,0,7"},
        {"chestsKeyForcedLevels", "3,4,"},
        {"inLevelShopRewardedBallSequence", "32,x"},
        {"chestRoomBestPrizes", json::array()},
        {"levelsConfig", 7},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name + " = " + value.dump());
        // A second, valid key goes along with the bad one to show that one refusal does not stop
        // the others.
        json remote = {{name, value}, {"winScreenMaxDelay", 3}};
        HubkitGameConfig config;
        eng::LogCapture log;
        // True means that the text as a whole was readable, not that every value was taken.
        EXPECT_TRUE(config.ApplyJson(remote.dump(), "remote.json"));
        // Exactly one line may name the key, so a refusal is reported and reported once.
        EXPECT_EQ(log.CountContaining(name), 1);
        EXPECT_EQ(ValueOf(config, KeyNamed(name)), ValueOf(HubkitGameConfig{}, KeyNamed(name)));
        EXPECT_EQ(config.winScreenMaxDelay, 3.0f);  // the rest of the file still applies
    }
}

TEST(HubkitGameConfig, LenientFormsThatStillMeanTheValue) {
    HubkitGameConfig config;
    eng::LogCapture log;
    // Shows the accepted side of the limits: 4.0 is whole and passes where 2.5 does not, a delay
    // of 0 is allowed, and 1 is still valid for a coefficient while 1.5 is not. An empty list is
    // fine for the shop levels, unlike for cupsUnlockProgression.
    ASSERT_TRUE(config.ApplyJson(R"({"showRateUsAtLevelIndex": 4.0, "chestsKeyForcedLevels": " 3, 4 ",
        "inLevelShopFirstLevelsIndexes": "", "winScreenMaxDelay": 0, "firstStarCoeff": 1})",
                                 "remote.json"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(config.showRateUsAtLevelIndex, 4);
    // The text is stored with its spaces, so whoever splits the list has to cope with them.
    EXPECT_EQ(config.chestsKeyForcedLevels, " 3, 4 ");
    EXPECT_EQ(config.inLevelShopFirstLevelsIndexes, "");
    EXPECT_EQ(config.winScreenMaxDelay, 0.0f);
    EXPECT_EQ(config.firstStarCoeff, 1.0f);
}

TEST(HubkitGameConfig, UnknownKeyIsIgnored) {
    HubkitGameConfig config;
    eng::LogCapture log;
    // A misspelt name must not switch anything on, and the valid key beside it still applies.
    ASSERT_TRUE(config.ApplyJson(R"({"chestRoomEnabld": 1, "newCups": 1})", "remote.json"));
    EXPECT_FALSE(config.IsChestRoomEnabled());
    EXPECT_TRUE(config.IsNewCups());
    EXPECT_EQ(log.CountContaining("chestRoomEnabld"), 1);
    // The unknown key is reported, but not as an error, unlike text that cannot be read.
    EXPECT_FALSE(log.HasError(log.Lines().at(0).text));
}

TEST(HubkitGameConfig, OnlyOneMeansOnForEverySwitch) {
    // Pairs each key with the query that reads it, so a query that looks at the wrong field shows.
    const std::vector<std::pair<std::string, bool (HubkitGameConfig::*)() const>> switches = {
        {"immediateTransferToSecondPart", &HubkitGameConfig::IsImmediateTransferToSecondPart},
        {"cupsFillingMetaEnable", &HubkitGameConfig::IsCupsFillingMetaEnable},
        {"useFinishSpeedUp", &HubkitGameConfig::HasToUseSpeedUpOnFinish},
        {"newCups", &HubkitGameConfig::IsNewCups},
        {"cancelBorderInRestrictedZone", &HubkitGameConfig::HasToCancelBorderOnTouchUpInRestrictedZone},
        {"lassoStartPointEnabled", &HubkitGameConfig::IsLassoStartPointEnabled},
        {"chestRoomEnabled", &HubkitGameConfig::IsChestRoomEnabled},
    };
    for (const auto& [name, query] : switches) {
        // Values other than 1 are accepted as numbers but mean off. For a switch that is on by
        // default, 2 therefore turns it off.
        for (int value : {2, 0, -1, 1}) {
            // A fresh config for each value, so that an earlier one cannot decide the result.
            HubkitGameConfig config;
            ASSERT_TRUE(config.ApplyJson(json{{name, value}}.dump(), "remote.json"));
            EXPECT_EQ((config.*query)(), value == 1) << name << " = " << value;
        }
    }
}

// The same config is used for all three steps, so each one also shows that the newer value
// replaces the older.
TEST(HubkitGameConfig, LevelListAsTextAsValueOrNone) {
    HubkitGameConfig config;
    ASSERT_TRUE(config.ApplyJson(R"({"levelsConfig": {"levels": [{"lasso": "L2", "borders": ["B3"]}]}})", "r.json"));
    ASSERT_TRUE(config.levelsConfig.has_value());
    // An object is stored as text whose spacing may differ from the source, so both sides are
    // parsed before they are compared.
    EXPECT_EQ(json::parse(*config.levelsConfig), json::parse(R"({"levels":[{"lasso":"L2","borders":["B3"]}]})"));
    // Here null is a valid value and takes away the list set before, while null for a number such
    // as newCups is refused.
    ASSERT_TRUE(config.ApplyJson(R"({"levelsConfig": null})", "r.json"));
    EXPECT_FALSE(config.levelsConfig.has_value());
    // The text is kept as it is: parsing it (and its failure) belongs to the level catalogue.
    ASSERT_TRUE(config.ApplyJson(R"({"levelsConfig": "{broken"})", "r.json"));
    EXPECT_EQ(config.levelsConfig, "{broken");
}

}  // namespace
