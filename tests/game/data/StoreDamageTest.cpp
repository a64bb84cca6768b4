// Damage to the preferences file, as a device can do it, and the real game started on it headless:
// it must play, name the damaged file or key, and keep every value the damage did not reach.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "BuildPaths.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/SmallDisk.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    std::string output;
    int exitCode = -1;
};

// Plays level 1 from its solution with the data folder given.
GameRun PlayLevel1(const fs::path& dataDir) {
    const std::string command = std::string("\"") + LASSODROP_GAME_EXE + "\" --headless --replay \"" +
                                (fs::path(LASSODROP_CONTENT_DIR) / "solutions" / "level-1.json").string() +
                                "\" --exit-on-result --data-dir \"" + dataDir.string() + "\" 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
void Sql(const fs::path& file, const char* statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// What the player had before the damage. None of it is touched by a win of level 1, except that the
// coins can only grow.
void SaveProgress(const fs::path& file) {
    auto store = eng::SqlitePrefsStore::Open(file);
    store->SetInt("LevelIndex", 4);
    store->SetInt("SoftCurrency", 250);
    store->SetInt("LevelStars3", 2);
    store->SetInt("CupsCupUnlockProgress", 2);
    store->SetString("KeepMe", "every ball");
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> apply;
    const char* logged;      // the damaged key the log must name, or what follows the file's name
    bool keyDamage;          // only that key is lost; else the file (or its journal) is damaged
    bool valuesKept;         // every saved value is still there after the run
    bool movedAside;
};

TEST(StoreDamage, GameStartsNamesTheDamageKeepsTheRestAndPlays) {
    const Damage table[] = {
        {"garbage bytes", [](const fs::path& f) { WriteAll(f, std::string(5000, '\x5a') + "not a database"); }, "",
         false, false, true},
        {"truncated file", [](const fs::path& f) { fs::resize_file(f, 1024); }, "", false, false, true},
        {"zero-length file", [](const fs::path& f) { fs::resize_file(f, 0); }, "", false, false, false},
        {"garbage journal", [](const fs::path& f) { WriteAll(f.string() + "-wal", std::string(3000, '\x11')); },
         "-wal", false, true, false},
        {"wrong-typed value",
         [](const fs::path& f) { Sql(f, "UPDATE prefs SET value = 'two' WHERE key = 'LevelStars3'"); }, "LevelStars3",
         true, true, false},
        {"out-of-range cup state",
         [](const fs::path& f) { Sql(f, "UPDATE prefs SET value = -7 WHERE key = 'CupsCupUnlockProgress'"); },
         "CupsCupUnlockProgress", true, true, false},
    };
    for (const Damage& damage : table) {
        SCOPED_TRACE(damage.name);
        TempFolder folder;
        const fs::path file = folder.Path() / "prefs.db";
        SaveProgress(file);
        damage.apply(file);
        const std::string damaged = ReadAll(file);

        const GameRun run = PlayLevel1(folder.Path());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("level 1 won"), std::string::npos) << run.output;
        const std::string named = damage.keyDamage ? damage.logged : file.string() + damage.logged;
        EXPECT_NE(run.output.find(named), std::string::npos) << run.output;

        auto store = eng::SqlitePrefsStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("LevelStars0", 0), 3) << "the win was saved";
        if (damage.valuesKept) {
            const auto untouched = [&](const char* key) { return !damage.keyDamage || named != key; };
            EXPECT_GE(store->GetInt("SoftCurrency", 0), 250);
            EXPECT_EQ(store->GetString("KeepMe", ""), "every ball");
            EXPECT_EQ(store->GetInt("LevelStars3", 0), untouched("LevelStars3") ? 2 : 0);
            // The win's cup point goes on top of what was stored (a negative value reads as 0).
            EXPECT_EQ(store->GetInt("CupsCupUnlockProgress", 0), untouched("CupsCupUnlockProgress") ? 3 : 1);
        }
        if (damage.movedAside) {
            EXPECT_EQ(ReadAll(folder.Path() / "prefs.db.corrupt"), damaged);
        }
    }
}

// Starts the game a few times on a store it cannot write to, then makes the store writable again:
// the progress saved before is all there.
void ExpectProgressSurvives(SmallDisk& disk, const std::function<void()>& breakDisk,
                            const std::function<void()>& mendDisk) {
    const fs::path file = disk.Path() / "prefs.db";
    SaveProgress(file);
    breakDisk();
    for (int start = 0; start < 3; ++start) {
        const GameRun run = PlayLevel1(disk.Path());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Unable to open preferences file " + file.string()), std::string::npos)
            << run.output;
    }
    mendDisk();
    std::error_code ec;
    EXPECT_FALSE(fs::exists(disk.Path() / "prefs.db.corrupt", ec));
    auto store = eng::SqlitePrefsStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("LevelIndex", 0), 4);
    EXPECT_EQ(store->GetInt("SoftCurrency", 0), 250);
    EXPECT_EQ(store->GetInt("LevelStars3", 0), 2);
    EXPECT_EQ(store->GetString("KeepMe", ""), "every ball");
}

TEST(StoreDamage, FullDiskKeepsTheProgress) {
    SmallDisk disk;
    if (!disk.Mounted()) GTEST_SKIP() << "a full disk needs a small tmpfs, which needs root";
    ExpectProgressSurvives(disk, [&] { disk.Fill(); }, [&] { disk.Free(); });
}

TEST(StoreDamage, ReadOnlyStoreKeepsTheProgress) {
    SmallDisk disk;
    if (disk.Mounted()) {
        ExpectProgressSurvives(
            disk, [&] { ASSERT_TRUE(disk.SetReadOnly(true)); }, [&] { ASSERT_TRUE(disk.SetReadOnly(false)); });
    } else {
        const fs::path file = disk.Path() / "prefs.db";
        ExpectProgressSurvives(
            disk, [&] { ::chmod(file.c_str(), 0444), ::chmod(disk.Path().c_str(), 0555); },
            [&] { ::chmod(file.c_str(), 0644), ::chmod(disk.Path().c_str(), 0755); });
    }
}

}  // namespace
