/*
 * Pins down what callers may rely on in a PrefsStore: typed reads, overwriting, deletion and
 * extreme values. Each entry of Kinds holds a factory; gtest hands the entry to the fixture, which
 * builds a new store for each test, so the tests work only through the PrefsStore interface.
 * Another store joins by getting an entry in Kinds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

// Both stores must behave the same; every case runs against each of them.
namespace {

struct StoreKind {
    const char* name;
    // The folder is a place for stores that need a file; the memory store ignores it.
    std::function<std::unique_ptr<eng::PrefsStore>(const std::filesystem::path& folder)> make;
};

// gtest finds this by argument-dependent lookup and uses it to show the parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* os) { *os << kind.name; }

const StoreKind Kinds[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<eng::MemoryPrefsStore>(); }},
    {"Sqlite", [](const std::filesystem::path& folder) { return eng::SqlitePrefsStore::Open(folder / "prefs.db"); }},
};

class PrefsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Must stay declared before the store: it is then built first, as the factory needs its path,
    // and destroyed last, after the store has closed its file.
    TempFolder _folder;
    std::unique_ptr<eng::PrefsStore> _store = GetParam().make(_folder.Path());
};

TEST_P(PrefsStoreContract, ReadingAsAnotherTypeGivesTheDefault) {
    _store->SetInt("i", 7);
    _store->SetFloat("f", 2.5f);
    _store->SetString("s", "text");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // No value is converted between types: the int 7 read as a float gives the caller's -1, not 7.
    // The defaults differ from all stored values, so a fallback cannot be mistaken for a hit.
    const Case cases[] = {
        {"i", 7, -1.0f, "def"},
        {"f", -1, 2.5f, "def"},
        {"s", -1, -1.0f, "text"},
        {"missing", -1, -1.0f, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(_store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(_store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(_store->GetString(c.key, "def"), c.asString);
    }
    EXPECT_TRUE(_store->HasKey("f"));
    EXPECT_FALSE(_store->HasKey("missing"));
}

TEST_P(PrefsStoreContract, OverwriteReplacesValueAndType) {
    _store->SetInt("k", 1);
    _store->SetString("k", "now a string");
    // The default 42 differs from the old value 1, so an int left behind by the overwrite would
    // show.
    EXPECT_EQ(_store->GetInt("k", 42), 42);
    EXPECT_EQ(_store->GetString("k", ""), "now a string");
    _store->SetInt("k", -3);
    EXPECT_EQ(_store->GetInt("k", 0), -3);
    EXPECT_EQ(_store->GetString("k", "gone"), "gone");
}

TEST_P(PrefsStoreContract, KeysAreCaseSensitiveAndDeletable) {
    _store->SetInt("LevelIndex", 3);
    _store->SetInt("levelindex", 4);
    _store->SetInt("Other", 5);
    EXPECT_EQ(_store->GetInt("LevelIndex", 0), 3);
    EXPECT_EQ(_store->GetInt("levelindex", 0), 4);

    _store->DeleteKey("LevelIndex");
    // Deleting a key that does not exist must be harmless.
    _store->DeleteKey("never there");
    EXPECT_FALSE(_store->HasKey("LevelIndex"));
    EXPECT_EQ(_store->GetInt("LevelIndex", -1), -1);
    EXPECT_TRUE(_store->HasKey("levelindex"));

    _store->DeleteAll();
    _store->Flush();
    EXPECT_FALSE(_store->HasKey("levelindex"));
    EXPECT_FALSE(_store->HasKey("Other"));
    // The store has to stay usable after everything was deleted and flushed.
    _store->SetInt("Other", 6);
    EXPECT_EQ(_store->GetInt("Other", 0), 6);
}

TEST_P(PrefsStoreContract, ExtremeValuesSurvive) {
    _store->SetInt("min", std::numeric_limits<int>::min());
    _store->SetInt("max", std::numeric_limits<int>::max());
    _store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    _store->SetFloat("inf", -std::numeric_limits<float>::infinity());
    _store->SetString("empty", "");
    EXPECT_EQ(_store->GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(_store->GetInt("max", 0), std::numeric_limits<int>::max());
    // NaN is not equal to itself, so an equality check would fail even for a correct result.
    EXPECT_TRUE(std::isnan(_store->GetFloat("nan", 0.0f)));
    EXPECT_EQ(_store->GetFloat("inf", 0.0f), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(_store->HasKey("empty"));
    EXPECT_EQ(_store->GetString("empty", "def"), "");
}

// The kind's name becomes the suffix of the test name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreContract, ::testing::ValuesIn(Kinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
