/*
 * Checks the typed wrappers that keep player data in a preferences store: single values, a
 * dictionary, an array and a date. Most tests put a wrapper over CountingPrefsStore, change it,
 * and compare the log returned by Take with the expected writes and flushes; values planted or
 * read through the store's inner member bypass that log. Single values and arrays hold a copy
 * loaded at construction, so anything planted has to be there before the wrapper is built or be
 * picked up by a refresh. The dictionary keeps no such copy and reads the store each time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/data/PrefsBoolArray.h"
#include "game/data/PrefsBoolValue.h"
#include "game/data/PrefsDatetimeValue.h"
#include "game/data/PrefsFloatValue.h"
#include "game/data/PrefsIntIntDictionary.h"
#include "game/data/PrefsIntValue.h"
#include "game/data/PrefsNonNegativeFloatValue.h"
#include "game/data/PrefsNonNegativeIntValue.h"
#include "game/data/PrefsStringValue.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/data/CountingPrefsStore.h"

namespace {

using namespace game::prefs;
using Ops = std::vector<std::string>;

TEST(PersistentValue, ChangedWritesGoThroughAndFlushOnceUnchangedWritesDoNothing) {
    CountingPrefsStore store;
    PrefsIntValue value(store, "LevelIndex", 0);
    std::vector<int> changes;
    // The listener compares both the wrapper and the inner store with the new value, which fixes
    // the order: store, then copy, then notification.
    value.OnChange = [&](const int& v) {
        EXPECT_EQ(value.GetValue(), v);  // stored and in memory before the listener runs
        EXPECT_EQ(store.inner.GetInt("LevelIndex", -1), v);
        changes.push_back(v);
    };
    EXPECT_TRUE(store.Take().empty());  // construction only reads

    // 0 equals the default, so nothing is written although the key is absent; true means the value
    // was accepted, not that it changed.
    EXPECT_TRUE(value.SetValue(0));
    EXPECT_TRUE(store.Take().empty());
    EXPECT_TRUE(value.SetValue(4));
    // Take also empties the log, so each check covers just the calls since the previous one.
    EXPECT_EQ(store.Take(), (Ops{"int LevelIndex=4", "flush"}));
    EXPECT_TRUE(value.SetValue(4));
    EXPECT_TRUE(store.Take().empty());
    EXPECT_EQ(changes, (std::vector<int>{4}));
}

TEST(PersistentValue, EachFormKeepsItsStoredEncoding) {
    CountingPrefsStore store;
    PrefsBoolValue flag(store, "SettingsHapticOn", false);
    PrefsStringValue text(store, "LevelShopShownRareBalls", "");
    PrefsFloatValue rate(store, "Rate", 1.5f);
    EXPECT_EQ(rate.GetValue(), 1.5f);
    flag.SetValue(true);
    text.SetValue("3,7,12");
    rate.SetValue(0.25f);
    EXPECT_EQ(store.Take(),
              (Ops{"int SettingsHapticOn=1", "flush", "string LevelShopShownRareBalls=3,7,12", "flush", "float Rate", "flush"}));
    // The log names only the key of a float write, so the number itself is checked here.
    EXPECT_EQ(store.inner.GetFloat("Rate", 0), 0.25f);
}

TEST(PersistentValue, BoolReadsAnyNonZeroIntegerAsTrueAndWritesZeroForFalse) {
    CountingPrefsStore store;
    // 7 is neither 0 nor 1, so a reader that compared with 1 would wrongly give false.
    store.inner.SetInt("LinesCounterTutorShown", 7);
    PrefsBoolValue flag(store, "LinesCounterTutorShown", false);
    EXPECT_TRUE(flag.GetValue());
    flag.SetValue(false);
    EXPECT_EQ(store.inner.GetInt("LinesCounterTutorShown", -1), 0);
    // An absent key must give the default of true, not be read as a stored 0.
    PrefsBoolValue absentTrue(store, "SettingsSoundOn", true);
    EXPECT_TRUE(absentTrue.GetValue());
}

TEST(PersistentValue, NonNegativeFormsRefuseNegativesWithTheErrorText) {
    CountingPrefsStore store;
    PrefsNonNegativeIntValue index(store, "LevelIndex", 0);
    PrefsNonNegativeFloatValue delay(store, "Delay", 1.0f);
    int changes = 0;
    index.OnChange = [&](const int&) { ++changes; };
    eng::LogCapture log;

    EXPECT_FALSE(index.SetValue(-1));
    EXPECT_FALSE(index.AddValue(-1));
    // Setting -1 and adding -1 to 0 both arrive at -1, hence the same message twice.
    EXPECT_EQ(log.CountContaining("Attempt to set negative value | Key: LevelIndex | Value: -1"), 2);
    EXPECT_FALSE(delay.SetValue(-0.5f));
    EXPECT_TRUE(log.HasError("Attempt to set negative value | Key: Delay | Value: -0.5"));
    EXPECT_EQ(index.GetValue(), 0);
    EXPECT_EQ(delay.GetValue(), 1.0f);
    // A refused write leaves no trace: no store call, no change of the copy, no notification.
    EXPECT_TRUE(store.Take().empty());
    EXPECT_EQ(changes, 0);

    EXPECT_TRUE(index.AddValue(3));
    // 3 - 3 lands exactly on 0, which is still allowed.
    EXPECT_TRUE(index.AddValue(-3));
    EXPECT_EQ(index.GetValue(), 0);
    EXPECT_EQ(changes, 2);
    // A sum past the int range is refused, not wrapped into the store.
    index.SetValue(std::numeric_limits<int>::max());
    EXPECT_FALSE(index.AddValue(1));
    // The refused sum leaves the copy at the maximum.
    EXPECT_EQ(index.GetValue(), std::numeric_limits<int>::max());
    // Not-a-number is not negative.
    EXPECT_TRUE(delay.SetValue(std::numeric_limits<float>::quiet_NaN()));
    // A NaN differs even from itself, so an equality check would fail here.
    EXPECT_TRUE(std::isnan(delay.GetValue()));
}

TEST(PersistentValue, NegativeStoredValueOfANonNegativeFormReadsAsZero) {
    CountingPrefsStore store;
    store.inner.SetInt("LevelIndex", -1);
    store.inner.SetFloat("Delay", -2.0f);
    eng::LogCapture log;
    PrefsNonNegativeIntValue index(store, "LevelIndex", 0);
    PrefsNonNegativeFloatValue delay(store, "Delay", 1.0f);
    EXPECT_EQ(index.GetValue(), 0);
    // The default of 1 is for an absent key; a stored negative becomes 0 instead.
    EXPECT_EQ(delay.GetValue(), 0.0f);
    EXPECT_TRUE(log.HasError("Negative stored value read as 0 | Key: LevelIndex | Value: -1"));
    EXPECT_TRUE(log.HasError("Negative stored value read as 0 | Key: Delay | Value: -2"));
    // Reading writes nothing; the plain int form keeps negatives as they are.
    EXPECT_TRUE(store.Take().empty());
    PrefsIntValue plain(store, "LevelIndex", 0);
    // The key still holds -1, which also confirms that the non-negative wrapper did not correct
    // the store.
    EXPECT_EQ(plain.GetValue(), -1);
}

TEST(PersistentValue, SeparateObjectsOnOneKeyKeepSeparateCopiesUntilRefreshed) {
    CountingPrefsStore store;
    PrefsIntValue a(store, "CR_LastKeyCollectLevelIndex", -1);
    PrefsIntValue b(store, "CR_LastKeyCollectLevelIndex", -1);
    a.SetValue(8);
    // The second object loaded -1 when it was built and is not told about the write; refreshing
    // rereads the key and returns the 8.
    EXPECT_EQ(b.GetValue(), -1);
    EXPECT_EQ(b.RefreshValue(), 8);
}

TEST(PersistentValue, DeleteKeepsTheCopyAndANewObjectLoadsTheDefault) {
    CountingPrefsStore store;
    PrefsIntValue value(store, "KeyCountFailOnLevel", 0);
    value.SetValue(2);
    // Drops the log of the write above, so the next check sees the deletion alone.
    store.Take();
    value.Delete();
    EXPECT_EQ(store.Take(), (Ops{"delete KeyCountFailOnLevel"}));  // no flush
    // Deleting touches the store but not the copy, so this object goes on reporting 2 until it is
    // refreshed or replaced.
    EXPECT_EQ(value.GetValue(), 2);
    PrefsIntValue reloaded(store, "KeyCountFailOnLevel", 0);
    EXPECT_EQ(reloaded.GetValue(), 0);
}

TEST(PersistentValue, ListenerMaySetTheValueAgain) {
    CountingPrefsStore store;
    PrefsIntValue value(store, "Counter", 0);
    std::vector<int> seen;
    value.OnChange = [&](const int& v) {
        seen.push_back(v);
        // Sets the value from inside its own notification: 1 leads to 2 and 2 to 3, where the
        // condition ends the chain. Each value is recorded before the nested call, so they appear
        // in rising order.
        if (v < 3) value.SetValue(v + 1);
    };
    value.SetValue(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(value.GetValue(), 3);
    EXPECT_EQ(store.inner.GetInt("Counter", 0), 3);
}

TEST(PersistentValue, WritesAreInTheFileForTheNextStoreAtOnce) {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.db";
    auto store = eng::SqlitePrefsStore::Open(file);
    PrefsNonNegativeIntValue coins(*store, "SoftCurrency", 0);
    PrefsStringValue rare(*store, "LevelShopShownRareBalls", "");
    PrefsBoolArray unlocked(*store, "UnlockedBalls", 4, false);
    PrefsIntIntDictionary stars(*store, "LevelStars");
    coins.SetValue(45);
    rare.SetValue("32,33");
    // Writes one element of four; the others must not gain keys in the file, which the check on
    // element 0 confirms.
    unlocked.SetValueAt(3, true);
    stars.SetValue(17, 2);

    // A second connection to the same file, opened while the first is still live.
    auto other = eng::SqlitePrefsStore::Open(file);
    EXPECT_EQ(other->GetInt("SoftCurrency", 0), 45);
    EXPECT_EQ(other->GetString("LevelShopShownRareBalls", ""), "32,33");
    EXPECT_EQ(other->GetInt("UnlockedBalls3", 0), 1);
    EXPECT_FALSE(other->HasKey("UnlockedBalls0"));
    // A dictionary entry lives under the prefix followed by its key, here LevelStars and 17.
    EXPECT_EQ(other->GetInt("LevelStars17", 0), 2);
}

TEST(PersistentDictionary, AbsentEntryIsWrittenEvenWithTheValueItWouldRead) {
    CountingPrefsStore store;
    PrefsIntIntDictionary stars(store, "LevelStars");
    std::vector<std::string> changes;
    stars.OnChange = [&](const int& k, const int& v) { changes.push_back(std::to_string(k) + ":" + std::to_string(v)); };
    EXPECT_FALSE(stars.HasValue(4));
    EXPECT_EQ(stars.GetValue(4), 0);
    // Reading an absent entry gives 0 too, but storing 0 makes HasValue true. That difference
    // matters, so it counts as a change, with a write, a flush and a notification.
    EXPECT_TRUE(stars.SetValue(4, 0));
    EXPECT_EQ(store.Take(), (Ops{"int LevelStars4=0", "flush"}));
    EXPECT_TRUE(stars.HasValue(4));
    EXPECT_TRUE(stars.SetValue(4, 0));
    EXPECT_TRUE(store.Take().empty());
    stars.SetValue(4, 3);
    // A negative key is accepted and simply joined to the prefix with its sign.
    stars.SetValue(-2, 1);
    EXPECT_EQ(store.Take(), (Ops{"int LevelStars4=3", "flush", "int LevelStars-2=1", "flush"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"4:0", "4:3", "-2:1"}));
    // Reads always go to the store.
    store.inner.SetInt("LevelStars4", 1);
    EXPECT_EQ(stars.GetValue(4), 1);
}

TEST(PersistentArray, ElementsLiveUnderThePrefixAndIndexesOutsideTheSizeThrow) {
    CountingPrefsStore store;
    // Planted before the array is built, because elements are loaded at construction; the 5 reads
    // as true.
    store.inner.SetInt("UnlockedBalls1", 5);
    PrefsBoolArray unlocked(store, "UnlockedBalls", 5, false);
    EXPECT_EQ(unlocked.GetSize(), 5);
    EXPECT_TRUE(unlocked.GetValueAt(1));
    EXPECT_FALSE(unlocked.GetValueAt(4));
    // Five elements make 0 to 4 the valid indexes, so 5 is the first one outside.
    EXPECT_THROW(unlocked.GetValueAt(5), std::out_of_range);
    EXPECT_THROW(unlocked.SetValueAt(-1, true), std::out_of_range);
    EXPECT_THROW(unlocked.GetValueAt(-1), std::out_of_range);

    std::vector<std::string> changes;
    unlocked.OnChange = [&](int i, const bool& v) { changes.push_back(std::to_string(i) + (v ? "+" : "-")); };
    EXPECT_TRUE(unlocked.SetValueAt(1, true));  // already true
    EXPECT_TRUE(unlocked.SetValueAt(3, true));
    EXPECT_EQ(store.Take(), (Ops{"int UnlockedBalls3=1", "flush"}));
    unlocked.ResetValues();  // writes only the elements that differ from the default
    // Element 1 was true from the planted 5 and element 3 from the call above; the other three
    // already match the default. The two resets are flushed separately.
    EXPECT_EQ(store.Take(), (Ops{"int UnlockedBalls1=0", "flush", "int UnlockedBalls3=0", "flush"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"3+", "1-", "3-"}));

    PrefsBoolArray empty(store, "SelectedBalls", 0, false);
    EXPECT_EQ(empty.GetSize(), 0);
    // A size of zero is allowed, but it leaves no valid index, not even 0.
    EXPECT_THROW(empty.GetValueAt(0), std::out_of_range);
}

TEST(PersistentArray, RefreshSeesWritesOfAnotherArrayOnThePrefix) {
    CountingPrefsStore store;
    PrefsBoolArray a(store, "SelectedBalls", 3, false);
    PrefsBoolArray b(store, "SelectedBalls", 3, false);
    a.SetValueAt(2, true);
    // Both arrays loaded their elements before the write, so the second still holds the old one;
    // the refresh updates its copy as well as returning the values.
    EXPECT_FALSE(b.GetValueAt(2));
    EXPECT_TRUE(b.RefreshValues()[2]);
    EXPECT_TRUE(b.GetValueAt(2));
}

TEST(PrefsDatetimeValue, StoresWholeUnixSecondsAndLoadsThemBack) {
    using namespace std::chrono;
    CountingPrefsStore store;
    const auto epoch = system_clock::time_point{};
    PrefsDatetimeValue when(store, "LastVisit", epoch);
    EXPECT_EQ(when.GetValue(), epoch);
    // The extra 750 milliseconds show whether the stored text is cut to whole seconds or rounded
    // up.
    const auto moment = system_clock::time_point{seconds(1700000000) + milliseconds(750)};
    when.SetValue(moment);
    EXPECT_EQ(store.inner.GetString("LastVisit", ""), "1700000000");
    PrefsDatetimeValue reloaded(store, "LastVisit", epoch);
    // The fraction was not stored, so the loaded time is 750 milliseconds earlier than the one
    // that was set.
    EXPECT_EQ(reloaded.GetValue(), system_clock::time_point{seconds(1700000000)});
    // Before 1970 the fraction is dropped towards the earlier second.
    when.SetValue(system_clock::time_point{seconds(-10) + milliseconds(250)});
    // The time set is -9.75 seconds; rounding down gives -10, while cutting towards zero would
    // give -9.
    EXPECT_EQ(store.inner.GetString("LastVisit", ""), "-10");
}

TEST(PrefsDatetimeValue, CorruptStoredTextFailsTheLoad) {
    using namespace std::chrono;
    // The whole text has to be one integer, so a leading space, a trailing letter or a fraction is
    // an invalid argument. The range cases are numbers that do not fit: the first exceeds 64 bits,
    // and the second is the largest signed 64-bit integer, which can be read as seconds but
    // overflows the finer ticks of the clock.
    const struct {
        const char* text;
        bool range;
    } cases[] = {{"abc", false}, {"", false}, {"12x", false}, {" 12", false}, {"1.5", false},
                 {"99999999999999999999", true}, {"9223372036854775807", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CountingPrefsStore store;
        store.inner.SetString("LastVisit", c.text);
        if (c.range)
            EXPECT_THROW(PrefsDatetimeValue(store, "LastVisit", system_clock::time_point{}), std::out_of_range);
        else
            EXPECT_THROW(PrefsDatetimeValue(store, "LastVisit", system_clock::time_point{}), std::invalid_argument);
    }
    CountingPrefsStore store;
    PrefsDatetimeValue when(store, "LastVisit", system_clock::time_point{});
    // Spoils the text after a good construction, to show that a refresh parses as strictly as the
    // first load and throws instead of keeping quiet.
    store.inner.SetString("LastVisit", "soon");
    EXPECT_THROW(when.RefreshValue(), std::invalid_argument);
}

}  // namespace
