/*
 * Runs the player data singleton against a real SQLite file and a recording SDK, to check
 * defaults, what survives a restart, and how remote config texts are read. StartApp opens the
 * store, configures GameData with it and creates the instance; RestartApp tears both down and
 * repeats this on the same file, so whatever is still there was saved earlier. Config texts are
 * read when the instance is created, so tests that change them call ForceCreateInstance before
 * looking. The last tests leave the fixture aside and check the life cycle of the singleton and
 * the error messages of the level list reader.
 */
#include <gtest/gtest.h>

#include <deque>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/balls/SmallBallStyleColored.h"
#include "game/data/GameData.h"
#include "game/data/GameVisualData.h"
#include "game/data/LevelsConfig.h"
#include "sdk/RecordingSdk.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using game::GameData;
using Calls = std::vector<std::string>;

// A run of the app: the store opened on the data file, the SDK, and the player data singleton.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override { StartApp(); }
    void TearDown() override { GameData::DestroyInstance(); }

    void StartApp() {
        // The path is the same on each call, so a restart finds the data of the run before it.
        store = eng::SqlitePrefsStore::Open(folder.Path() / "prefs.db");
        // Stops a run whose store is not backed by the file, since the restart checks would then
        // mean nothing.
        ASSERT_TRUE(store->IsPersistent());
        GameData::Configure(*store, sdk, {&styles[0], &styles[1], &styles[2], &styles[3]});
        GameData::ForceCreateInstance();
    }
    // The process ends: the singleton and the store go; nothing is flushed on the way out.
    void RestartApp() {
        // The singleton goes first because it was configured with a reference to the store that
        // the next line destroys.
        GameData::DestroyInstance();
        store.reset();
        StartApp();
    }
    GameData& Data() { return GameData::Inst(); }

    static std::deque<game::SmallBallStyleColored> Styles() {
        std::deque<game::SmallBallStyleColored> list(4);
        // The ids have a gap between 2 and 5, so a list sized by the highest id differs from one
        // sized by the number of styles.
        const int ids[] = {0, 1, 2, 5};
        for (int i = 0; i < 4; ++i) list[static_cast<std::size_t>(i)].id = ids[i];
        return list;
    }

    // GameData receives pointers to these elements, so the deque must outlive the singleton;
    // TearDown destroys the instance before the members go.
    std::deque<game::SmallBallStyleColored> styles = Styles();
    TempFolder folder;
    sdk::RecordingSdk sdk;
    // Declared after the folder and so destroyed before it: the database is closed while the
    // folder object still exists.
    std::unique_ptr<eng::SqlitePrefsStore> store;
};

TEST_F(GameDataTest, FirstRunDefaults) {
    GameData& data = Data();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 0);
    EXPECT_EQ(data.GetStarCoins(), 0);
    EXPECT_FALSE(data.GetSettings().IsHapticOn());
    EXPECT_TRUE(data.GetSettings().IsSoundOn());
    EXPECT_FALSE(data.GetLevelStarsData().HasLevelStars(0));
    EXPECT_FALSE(data.HasLinesCounterTutorShown());
    EXPECT_EQ(data.GetStageIndexToStartLevel(), 0);
    EXPECT_FALSE(data.IsAppLoadedEventSent());
    EXPECT_EQ(data.GetChestRoomData().GetKeysAmount(), 0);
    EXPECT_EQ(data.GetChestRoomData().GetBestPrizeIndex(), 0);
    // -1 stands for no key collected yet, since 0 is a real level index.
    EXPECT_EQ(data.GetChestRoomData().GetLastKeyCollectLevelIndex(), -1);
    EXPECT_EQ(data.GetCupsData().GetCupToUnlockId(), 1);
    EXPECT_EQ(data.GetCupsData().GetSelectedCupId(), 0);
    // Slots run from 0 to the highest id, 5, which makes six for four styles.
    EXPECT_EQ(data.GetBallsData().GetUnlockedBallsInfo().GetSize(), 6);
    EXPECT_EQ(data.GetBallsData().GetBallsBoughtForCoinsAmount(), 0);
    // No level text is set in the config, so the built-in level is used.
    EXPECT_EQ(data.GetLevelConfigs(), (std::vector<game::LevelConfig>{game::LevelConfig::Create("L1", {"B1"})}));
}

// The first start writes its defaults (the first cup owned, the free balls unlocked...) with one flush
// for all of them; a later start has nothing to write.
TEST_F(GameDataTest, AFirstStartFlushesItsDefaultsOnce) {
    EXPECT_EQ(store->Checkpoints(), 1);
    RestartApp();
    // RestartApp opened a new store object, so this count covers the second start alone.
    EXPECT_EQ(store->Checkpoints(), 0);
    EXPECT_EQ(Data().GetCupsData().GetSelectedCupId(), 0);
}

TEST_F(GameDataTest, StoredProgressSurvivesARestartAndMemoryOnlyValuesDoNot) {
    {
        // The reference is kept inside this block because RestartApp destroys the object it names.
        GameData& data = Data();
        data.SetCurrentLevelIndex(5);
        // This value and the app-loaded flag below are held in memory, so after the restart they
        // are back at 0 and false.
        data.SetStageIndexToStartLevel(2);
        data.SetAppLoadedEventSent();
        data.ChangeStarCoins(30, "");
        data.GetLevelStarsData().SetLevelStars(4, 3);
        // Haptic starts off and sound on, so one toggle of each leaves both different from their
        // defaults and a lost write would show.
        data.GetSettings().ToggleHaptic();
        data.GetSettings().ToggleSound();
        data.SetLinesCounterTutorShown();
        data.GetChestRoomData().ChangeKeysAmount(2);
        data.GetChestRoomData().SetLastKeyCollectLevelIndex(4);
        data.GetCupsData().IncreaseCupUnlockProgressPoints();
        data.GetBallsData().IncBallsBoughtForCoinsAmount();
    }
    RestartApp();
    GameData& data = Data();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 5);
    EXPECT_EQ(data.GetStarCoins(), 30);
    EXPECT_EQ(data.GetLevelStarsData().GetLevelStars(4), 3);
    EXPECT_TRUE(data.GetSettings().IsHapticOn());
    EXPECT_FALSE(data.GetSettings().IsSoundOn());
    EXPECT_TRUE(data.HasLinesCounterTutorShown());
    EXPECT_EQ(data.GetChestRoomData().GetKeysAmount(), 2);
    EXPECT_EQ(data.GetChestRoomData().GetLastKeyCollectLevelIndex(), 4);
    EXPECT_EQ(data.GetCupsData().GetCupUnlockProgressPoints(), 1);
    EXPECT_EQ(data.GetBallsData().GetBallsBoughtForCoinsAmount(), 1);
    EXPECT_EQ(data.GetStageIndexToStartLevel(), 0);
    EXPECT_FALSE(data.IsAppLoadedEventSent());
    // The keys of the persisted format.
    for (const char* key : {"LevelIndex", "SoftCurrency", "LevelStars4", "SettingsHapticOn", "SettingsSoundOn",
                            "LinesCounterTutorShown", "CR_KeysAmount", "CR_LastKeyCollectLevelIndex",
                            "CupsCupUnlockProgress", "BallsBoughtForCoins"})
        EXPECT_TRUE(store->HasKey(key)) << key;
}

TEST_F(GameDataTest, LevelIndexNeverGoesBelowZeroAndEveryChangeClearsTheCheckpoint) {
    GameData& data = Data();
    data.SetStageIndexToStartLevel(2);
    // The index is already 0 and stays there, yet the stage checkpoint of 2 is still cleared.
    data.DecCurrentLevelIndex();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 0);
    EXPECT_EQ(data.GetStageIndexToStartLevel(), 0);
    data.SetCurrentLevelIndex(-3);
    EXPECT_EQ(data.GetCurrentLevelIndex(), 0);
    data.IncCurrentLevelIndex();
    // Set between two increments, so that the second one has a checkpoint to clear.
    data.SetStageIndexToStartLevel(1);
    data.IncCurrentLevelIndex();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 2);
    EXPECT_EQ(data.GetStageIndexToStartLevel(), 0);
    EXPECT_EQ(store->GetInt("LevelIndex", -1), 2);
}

TEST_F(GameDataTest, CoinChangesAreReportedAndOverspendingIsRefused) {
    GameData& data = Data();
    eng::LogCapture log;
    EXPECT_TRUE(data.ChangeStarCoins(30, ""));
    EXPECT_TRUE(data.ChangeStarCoins(0, "Shop"));  // no change, no report
    EXPECT_FALSE(data.ChangeStarCoins(-50, "Shop"));
    // 30 - 50 gives the -20 in the message. The change is refused as a whole: the balance stays at
    // 30 and the SDK hears nothing.
    EXPECT_TRUE(log.HasError("Attempt to set negative value | Key: SoftCurrency | Value: -20"));
    EXPECT_EQ(data.GetStarCoins(), 30);
    EXPECT_TRUE(data.ChangeStarCoins(-30, "Shop"));
    // The second argument is the balance before the change: 0 for the income, 30 for the spending.
    // The spent amount is reported as a positive number.
    EXPECT_EQ(sdk.GetCallTexts(), (Calls{"TrackSoftCurrencyIncome(30, 0, )", "TrackSoftCurrencyOutcome(30, 30, Shop)"}));
    EXPECT_EQ(store->GetInt("SoftCurrency", -1), 0);
}

TEST_F(GameDataTest, HapticToggleNotifiesAndSoundToggleLogs) {
    auto& settings = Data().GetSettings();
    std::vector<bool> seen;
    {
        // The subscription lasts as long as this handle, so leaving the block ends it.
        auto sub = settings.SubscribeOnHapticSettingChanged([&](bool on) { seen.push_back(on); });
        settings.ToggleHaptic();
        settings.ToggleHaptic();
    }
    settings.ToggleHaptic();  // the subscription is gone
    settings.ToggleHaptic();
    // Four toggles were made, but only the two inside the block were heard.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(store->GetInt("SettingsHapticOn", -1), 0);

    // Created after the haptic toggles, so the two lines counted below belong to the sound toggles
    // alone.
    eng::LogCapture log;
    settings.ToggleSound();
    settings.ToggleSound();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.HasInfo("Change on False"));
    EXPECT_TRUE(log.HasInfo("Change on True"));
    EXPECT_TRUE(settings.IsSoundOn());
}

TEST_F(GameDataTest, VisualCoinsStartAtTheBalanceAndAnnounceOnlyChanges) {
    Data().ChangeStarCoins(12, "");
    game::GameVisualData visual(Data());
    std::vector<int> seen;
    auto sub = visual.StarCoinsChanged().Subscribe([&](int amount) { seen.push_back(amount); });
    EXPECT_EQ(visual.GetStarCoins().GetAmount(), 12);
    // Raises the real balance to 15 while the visual amount stays at 12 until Sync is called.
    Data().ChangeStarCoins(3, "");
    // 12 + 1 announces 13; setting 13 again is silent; the first Sync moves to the real 15 and
    // announces it, and the second finds nothing to change.
    visual.GetStarCoins().ChangeAmount(1);
    visual.GetStarCoins().SetAmount(13);
    visual.Sync();
    visual.Sync();
    EXPECT_EQ(seen, (std::vector<int>{13, 15}));
}

TEST_F(GameDataTest, NegativeStoredCountersAndIndicesStartAtZero) {
    // Written straight to the store, past the running instance and its own copies; the restart is
    // what loads these values.
    store->SetInt("LevelIndex", -1);
    store->SetInt("CR_BestPrizeIndex", -3);
    store->SetInt("CR_KeysAmount", -2);
    store->SetInt("SoftCurrency", -7);
    eng::LogCapture log;
    RestartApp();
    GameData& data = Data();
    EXPECT_EQ(data.GetCurrentLevelIndex(), 0);
    EXPECT_EQ(data.GetChestRoomData().GetBestPrizeIndex(), 0);
    EXPECT_EQ(data.GetChestRoomData().GetKeysAmount(), 0);
    EXPECT_EQ(data.GetStarCoins(), 0);
    // One message for each of the four keys planted above.
    EXPECT_EQ(log.CountContaining("Negative stored value read as 0"), 4);
    EXPECT_TRUE(data.GetChestRoomData().ChangeKeysAmount(1));
    // The count goes on from the 0 that was read, not from the stored -2, so adding one key gives
    // 1 and not -1.
    EXPECT_EQ(data.GetChestRoomData().GetKeysAmount(), 1);
}

TEST_F(GameDataTest, LevelListComesFromTheRemoteTextOrFallsBackToTheBuiltInLevel) {
    const std::vector<game::LevelConfig> builtIn = {game::LevelConfig::Create("L1", {"B1"})};
    // The first two texts are accepted: unknown members are ignored, and an absent or null lasso
    // or borders becomes empty. The others are refused whole and replaced by the built-in level,
    // whether the list is missing, empty or null, the JSON is broken, or one member has the wrong
    // type.
    const struct {
        const char* text;
        std::vector<game::LevelConfig> expected;
        bool logged;
    } cases[] = {
        {R"({"levels":[{"lasso":"L3","borders":["B2","B9"]},{"borders":["B4"]},{"lasso":"L7"}],"extra":1})",
         {game::LevelConfig::Create("L3", {"B2", "B9"}), game::LevelConfig::Create("", {"B4"}),
          game::LevelConfig::Create("L7", {})},
         false},
        {R"({"levels":[{"lasso":null,"borders":null,"note":"x"}]})", {game::LevelConfig::Create("", {})}, false},
        {"{}", builtIn, true},
        {R"({"levels":[]})", builtIn, true},
        {R"({"levels":null})", builtIn, true},
        {"[", builtIn, true},
        {"[]", builtIn, true},
        {R"({"levels":[{"lasso":5}]})", builtIn, true},
        {R"({"levels":[7]})", builtIn, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sdk.EditGameConfig().levelsConfig = c.text;
        eng::LogCapture log;
        // The level text is read on creation, so each case needs a new instance; this call
        // replaces the current one.
        GameData::ForceCreateInstance();
        EXPECT_EQ(Data().GetLevelConfigs(), c.expected);
        EXPECT_EQ(log.HasError(std::string("Unable to parse JSON for LevelsConfig! json: ") + c.text), c.logged);
        // Also catches extra messages: a refused text logs one line, an accepted one none.
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
    }
    // A long unparsable text is shortened in the log.
    const std::string longText = "{\"levels\":[" + std::string(1000, ' ') + "oops";
    // The prefix has 11 characters, the padding 1000 and the tail 4, which gives the 1015 named in
    // the log.
    sdk.EditGameConfig().levelsConfig = longText;
    {
        eng::LogCapture log;
        GameData::ForceCreateInstance();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_LT(log.Lines()[0].text.size(), 400u);
        EXPECT_EQ(log.CountContaining("... (1015 characters)"), 1);
    }
    // Read once, at creation.
    sdk.EditGameConfig().levelsConfig = R"({"levels":[{"lasso":"L7"}]})";
    GameData::ForceCreateInstance();
    // Clearing the config after creation must not change the list that the instance has already
    // read.
    sdk.EditGameConfig().levelsConfig = std::nullopt;
    ASSERT_EQ(Data().GetLevelConfigs().size(), 1u);
    EXPECT_EQ(Data().GetLevelConfigs()[0].lasso, "L7");
}

TEST_F(GameDataTest, CupProgressionFallsBackToTheDefaultWhenItDoesNotParse) {
    const struct {
        const char* text;
        // The last number repeats for later cups, so 1,7,12,20 gives cup 4 a target of 20. Numbers
        // below 1 become 1, as in 0,-4,3, and a space after a comma is accepted. One missing or
        // unreadable item discards the whole text in favour of the default progression.
        std::vector<int> targets;  // cups 0..4
        bool logged;
    } cases[] = {
        {"1,7,12,20", {1, 7, 12, 20, 20}, false}, {"5", {5, 5, 5, 5, 5}, false},
        {"1, 7", {1, 7, 7, 7, 7}, false},        {"0,-4,3", {1, 1, 3, 3, 3}, false},
        {"", {1, 7, 12, 20, 20}, true},          {",", {1, 7, 12, 20, 20}, true},
        {"1,,7", {1, 7, 12, 20, 20}, true},      {"a", {1, 7, 12, 20, 20}, true},
        {"3,4x", {1, 7, 12, 20, 20}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sdk.EditGameConfig().cupsUnlockProgression = c.text;
        eng::LogCapture log;
        GameData::ForceCreateInstance();
        std::vector<int> targets;
        for (int id = 0; id < 5; ++id) targets.push_back(Data().GetCupsData().GetUnlockPointsTarget(id));
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
    }
}

TEST(GameDataSingleton, NeedsTheStoreAndTheSdkAndIsCreatedOnFirstUse) {
    // The singleton is shared by the whole process, so the test clears whatever may be left before
    // checking the empty state.
    GameData::DestroyInstance();
    EXPECT_FALSE(GameData::HasInst());
    // After earlier fixture tests in the same process this holds only if destroying the instance
    // also drops the configured store and SDK.
    EXPECT_THROW(GameData::Inst(), std::logic_error);
    eng::MemoryPrefsStore store;
    sdk::RecordingSdk sdk;
    GameData::Configure(store, sdk, {});
    GameData& first = GameData::Inst();
    EXPECT_TRUE(GameData::HasInst());
    EXPECT_EQ(&GameData::Inst(), &first);
    first.SetStageIndexToStartLevel(3);
    // Replaces the instance, so the reference named first must not be used from here on; the stage
    // of 3 was held in memory and is gone.
    GameData& second = GameData::ForceCreateInstance();
    EXPECT_EQ(&GameData::Inst(), &second);
    EXPECT_EQ(second.GetStageIndexToStartLevel(), 0);
    // An empty catalogue is accepted and gives arrays with no slots.
    EXPECT_EQ(second.GetBallsData().GetSelectedBallsInfo().GetSize(), 0);
    // Has to come before the end of the test, while the local store and SDK still exist.
    GameData::DestroyInstance();
    EXPECT_FALSE(GameData::HasInst());
}

}  // namespace

// The level list is read as typed records: a wrong member is named by its JSON pointer.
TEST(LevelsConfigRecord, AWrongMemberIsNamedByItsPointer) {
    // Pointer indices count from 0, so /levels/1/borders/1 is the second border of the second
    // level. An error at the root has an empty pointer, and its message then carries no prefix.
    for (const auto& [text, message] : std::vector<std::pair<const char*, const char*>>{
             {R"({"levels":[{"lasso":5}]})", "/levels/0/lasso: expected a string"},
             {R"({"levels":[{"borders":["B1"]},{"borders":["B2",7]}]})", "/levels/1/borders/1: expected a string"},
             {R"({"levels":[7]})", "/levels/0: expected an object"},
             {"[]", "expected an object"}}) {
        try {
            (void)nlohmann::json::parse(text).get<game::LevelsConfig>();
            // Reached only if the reader accepted the text, which would otherwise let the case
            // pass without a check.
            ADD_FAILURE() << text << " was read";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), message) << text;
        }
    }
}
