/*
 * Checks what the file-backed store adds to the common contract: values that outlive the process's
 * store object, flush batching, and recovery from damaged files, unusable locations and a full
 * disk. Many tests write through one store, let its scope close it and open the same path again,
 * so that the values read must come from the file. Open hands back a working store even when
 * something is wrong; trouble shows in the log and in IsPersistent, which is why the tests capture
 * log lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/SmallDisk.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, so a
// missing file is not reported here.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content, and the stream closes on return, so the bytes are in place before a
// store opens the file.
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(SqlitePrefsStore, ValuesSurviveReopening) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.db";
    // Used as key and as value: the quotes and the SQL text would break a statement put together
    // from raw strings, and the other characters take several bytes in UTF-8.
    const std::string tricky = "Zoë's \"ball\" 🎈 '); DROP TABLE prefs; --";
    {
        eng::LogCapture log;
        auto store = eng::SqlitePrefsStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("LevelIndex", 17);
        store->SetInt("CR_LastKeyCollectLevelIndex", -1);
        store->SetFloat("neg", -0.1f);
        store->SetFloat("frac", 1234.5678f);
        store->SetString("LevelShopShownRareBalls", "3,7,12");
        store->SetString(tricky, tricky);
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
        // SQLite normally removes the -wal file when the last connection closes, so this has to be
        // checked while the store is open.
        EXPECT_TRUE(fs::exists(file.string() + "-wal"));  // write-ahead journal in use
        EXPECT_TRUE(log.Lines().empty());
    }  // closed without Flush: every change is already committed

    auto store = eng::SqlitePrefsStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("LevelIndex", 0), 17);
    EXPECT_EQ(store->GetInt("CR_LastKeyCollectLevelIndex", 0), -1);
    // Floats are compared exactly, so the way they are stored must not round them.
    EXPECT_EQ(store->GetFloat("neg", 0.0f), -0.1f);
    EXPECT_EQ(store->GetFloat("frac", 0.0f), 1234.5678f);
    EXPECT_EQ(store->GetString("LevelShopShownRareBalls", ""), "3,7,12");
    EXPECT_EQ(store->GetString(tricky, ""), tricky);
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetInt("levelindex", -5), -5);
}

TEST(SqlitePrefsStore, NotANumberAndExtremesSurviveReopening) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.db";
    {
        auto store = eng::SqlitePrefsStore::Open(file);
        // SQLite turns a NaN real into NULL, so this value cannot simply go through as a number.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("inf", std::numeric_limits<float>::infinity());
        store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->SetInt("min", std::numeric_limits<int>::min());
        // The explicit length keeps the zero byte and the b after it; handling the text as a C
        // string anywhere on the way would return only "a".
        store->SetString("nul", std::string("a\0b", 3));
    }
    auto store = eng::SqlitePrefsStore::Open(file);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
    EXPECT_EQ(store->GetFloat("inf", 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("tiny", 0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetString("nul", ""), std::string("a\0b", 3));
}

TEST(SqlitePrefsStore, WritesAreVisibleToASecondOpenStore) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.db";
    auto first = eng::SqlitePrefsStore::Open(file);
    first->SetInt("SoftCurrency", 250);
    // The first store is still open and was never flushed, so its write has to be committed
    // already.
    auto second = eng::SqlitePrefsStore::Open(file);
    EXPECT_EQ(second->GetInt("SoftCurrency", 0), 250);
    first->DeleteAll();
    auto third = eng::SqlitePrefsStore::Open(file);
    EXPECT_FALSE(third->HasKey("SoftCurrency"));
}

// Flushes asked for inside (nested) batches are made once, when the outer batch closes.
TEST(SqlitePrefsStore, FlushesInsideABatchAreMadeOnceAtItsEnd) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.db";
    {
        auto store = eng::SqlitePrefsStore::Open(file);
        {
            eng::PrefsFlushBatch outer(*store);
            {
                eng::PrefsFlushBatch inner(*store);
                for (int i = 0; i < 3; ++i) {
                    store->SetInt("key" + std::to_string(i), i + 10);
                    store->Flush();
                }
            }
            // The inner batch has closed by now, but the outer one still holds back the three
            // flushes.
            EXPECT_EQ(store->Checkpoints(), 0);
        }
        // Closing the outer batch turns the three held flushes into one checkpoint.
        EXPECT_EQ(store->Checkpoints(), 1);
        { eng::PrefsFlushBatch quiet(*store); }
        EXPECT_EQ(store->Checkpoints(), 1) << "a batch without a flush makes none";
        // With no batch open, a flush takes effect at once.
        store->Flush();
        EXPECT_EQ(store->Checkpoints(), 2);
    }
    auto store = eng::SqlitePrefsStore::Open(file);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store->GetInt("key" + std::to_string(i), 0), i + 10);
}

TEST(SqlitePrefsStore, GarbageFileIsMovedAsideAndAFreshStoreWorks) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.db";
    std::string garbage;
    // A fixed pattern keeps the test repeatable. The factor is odd, so the bytes run through all
    // 256 values before they repeat, starting with 13 and 252.
    for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));
    WriteAll(file, garbage);
    // The leftovers make recovery harder: a journal that does not belong to the new database, and
    // a .corrupt name that is already taken.
    WriteAll(folder.Path() / "prefs.db-wal", "stale wal");
    WriteAll(folder.Path() / "prefs.db.corrupt", "older corrupt file");

    {
        eng::LogCapture log;
        auto store = eng::SqlitePrefsStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        // The whole recovery gives one error line, naming both the damaged file and where it went.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, eng::Log::Level::Error);
        EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(".corrupt"), std::string::npos);
        EXPECT_FALSE(store->HasKey("anything"));
        store->SetInt("LevelIndex", 2);
    }
    // An older copy is never replaced: the new one takes the next number.
    EXPECT_EQ(ReadAll(folder.Path() / "prefs.db.corrupt"), "older corrupt file");
    EXPECT_EQ(ReadAll(folder.Path() / "prefs.db.corrupt.2"), garbage);
    // The old journal must not be replayed into the fresh store.
    EXPECT_NE(ReadAll(file.string() + "-wal"), "stale wal");

    // Recovery happens once: the next opening is quiet and finds the value written to the fresh
    // store.
    eng::LogCapture log;
    auto reopened = eng::SqlitePrefsStore::Open(file);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(reopened->GetInt("LevelIndex", 0), 2);
}

TEST(SqlitePrefsStore, DamagedPagesAreDetectedAndMovedAside) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.db";
    {
        auto store = eng::SqlitePrefsStore::Open(file);
        store->SetInt("a", 1);
    }
    // Cut the file mid-page: the header is still valid but the pages are not.
    std::string bytes = ReadAll(file);
    // Without this check a file of 100 bytes or less would pass through the loop undamaged and the
    // test would prove nothing.
    ASSERT_GT(bytes.size(), 100u);
    // The first 100 bytes, the SQLite header, stay as they were; each byte after them is
    // overwritten and the length does not change.
    for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    WriteAll(file, bytes);

    eng::LogCapture log;
    auto store = eng::SqlitePrefsStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(log.CountContaining("corrupt"), 1);
    EXPECT_TRUE(fs::exists(folder.Path() / "prefs.db.corrupt"));
    store->SetInt("b", 2);
    // Read through a second store while the first is still open, to show that the write reached
    // the new file and not just memory.
    EXPECT_EQ(eng::SqlitePrefsStore::Open(file)->GetInt("b", 0), 2);
}

TEST(SqlitePrefsStore, MissingFoldersAreCreated) {
    TempFolder folder;
    const fs::path file = folder.Path() / "a" / "b" / "prefs.db";
    // Neither a nor b exists yet, so Open has to create both levels.
    auto store = eng::SqlitePrefsStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    store->SetString("k", "v");
    EXPECT_TRUE(fs::exists(file));
}

TEST(SqlitePrefsStore, UnusableLocationFallsBackToMemory) {
    TempFolder folder;
    WriteAll(folder.Path() / "file", "not a folder");
    // The parent of this path is a regular file, so no folder can be made there and no database
    // opened.
    const fs::path file = folder.Path() / "file" / "prefs.db";

    eng::LogCapture log;
    auto store = eng::SqlitePrefsStore::Open(file);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_GE(log.CountContaining(file.string()), 1);
    EXPECT_EQ(log.CountContaining("in memory"), 1);
    // The fallback still takes writes, flushes and reads, so callers need no special case.
    store->SetInt("k", 3);
    store->Flush();
    EXPECT_EQ(store->GetInt("k", 0), 3);
    // The file in the way is left alone, unlike a damaged database, which is moved aside.
    EXPECT_EQ(ReadAll(folder.Path() / "file"), "not a folder");
}

// Writes that fail while the disk is full stay in memory and reach the file with the first write that
// works again; the file itself is never given up.
TEST(SqlitePrefsStore, ChangesMadeWhileTheDiskIsFullAreWrittenOnceItHasRoom) {
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "a full disk needs a small tmpfs, which needs root";
    const fs::path file = disk.Path() / "prefs.db";
    auto store = eng::SqlitePrefsStore::Open(file);
    // Written while there is room, so the database already exists when the disk fills up.
    store->SetInt("LevelIndex", 3);
    disk.Fill();
    {
        eng::LogCapture log;
        std::string big(64 * 1024, 'b');  // more than any free page left
        store->SetString("big", big);
        // This small change follows the failed one and must be readable at once, although the
        // store is not persistent at this point.
        store->SetInt("SoftCurrency", 40);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_GE(log.CountContaining("Unable to write preference"), 1);
        EXPECT_EQ(store->GetInt("SoftCurrency", 0), 40);
    }
    disk.Free();
    eng::LogCapture log;
    // One successful write is enough to bring out the held changes too; neither big nor
    // SoftCurrency is set again.
    store->SetInt("LevelIndex", 4);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(log.CountContaining("can be written again"), 1);
    // Closes the store first, so the values below can come only from the file.
    store.reset();
    auto reopened = eng::SqlitePrefsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("LevelIndex", 0), 4);
    EXPECT_EQ(reopened->GetInt("SoftCurrency", 0), 40);
    EXPECT_EQ(reopened->GetString("big", "").size(), 64u * 1024);
    // A full disk must not be taken for a damaged database, which would have moved the player's
    // file aside.
    EXPECT_FALSE(fs::exists(disk.Path() / "prefs.db.corrupt"));
}

}  // namespace
