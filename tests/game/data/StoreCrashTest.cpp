// The player's data written in a loop by a child process that is killed with SIGKILL at random moments.
// Every write the game saw return is reported on a pipe; after each kill the store must pass SQLite's
// integrity check and hold every reported value (or a later one). LASSODROP_CRASH_KILLS sets the number
// of kills (200 by default; `make crash-test` runs 1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>
#include <deque>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/balls/SmallBallStyleColored.h"
#include "game/data/GameData.h"
#include "sdk/RecordingSdk.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using game::GameData;

enum class Field : int { LevelIndex, Coins, LevelStars, BallUnlocked, CupProgress, ChestKeys };

struct Report {
    Field field;
    int index;
    int value;
};

const int BallIds[] = {0, 1, 2, 5};

std::deque<game::SmallBallStyleColored> Styles() {
    std::deque<game::SmallBallStyleColored> list(4);
    for (int i = 0; i < 4; ++i) list[static_cast<std::size_t>(i)].id = BallIds[i];
    return list;
}

// One run of the app over the store in `folder`.
struct App {
    std::deque<game::SmallBallStyleColored> styles = Styles();
    sdk::RecordingSdk sdk;
    std::unique_ptr<eng::SqlitePrefsStore> store;

    explicit App(const std::filesystem::path& file) : store(eng::SqlitePrefsStore::Open(file)) {
        GameData::Configure(*store, sdk, {&styles[0], &styles[1], &styles[2], &styles[3]});
        GameData::ForceCreateInstance();
    }
    ~App() { GameData::DestroyInstance(); }
    GameData& Data() { return GameData::Inst(); }
};

// The child: writes forever, reporting each write after it returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int out) {
    eng::Log::SetSink([](eng::Log::Level, std::string_view) {});
    App app(file);
    GameData& data = app.Data();
    auto report = [out](Field field, int index, int value) {
        const Report r{field, index, value};
        if (::write(out, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) ::_exit(2);
    };
    for (long step = 0;; ++step) {
        const int level = data.GetCurrentLevelIndex();
        switch (step % 5) {
        case 0:
            data.SetCurrentLevelIndex(level + 1);
            report(Field::LevelIndex, 0, level + 1);
            break;
        case 1:
            data.ChangeStarCoins(1, "crash-test");
            report(Field::Coins, 0, data.GetStarCoins());
            break;
        case 2:
            data.GetLevelStarsData().SetLevelStars(level, level % 3 + 1);
            report(Field::LevelStars, level, level % 3 + 1);
            break;
        case 3:
            data.GetCupsData().IncreaseCupUnlockProgressPoints();
            report(Field::CupProgress, 0, data.GetCupsData().GetCupUnlockProgressPoints());
            break;
        case 4:
            data.GetChestRoomData().ChangeKeysAmount(1);
            report(Field::ChestKeys, 0, data.GetChestRoomData().GetKeysAmount());
            break;
        }
        if (step % 97 == 0) {
            const int id = BallIds[(step / 97) % 4];
            data.GetBallsData().SetBallUnlocked(id);
            report(Field::BallUnlocked, id, 1);
        }
    }
}

bool IntegrityOk(const std::filesystem::path& file, std::string& result) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
         sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok && result == "ok";
}

// The stored value is the reported one or a later one. The cup progress is read as stored: the game
// may turn a full cup into the next one when it starts.
bool Holds(GameData& data, int storedCupProgress, const Report& r) {
    switch (r.field) {
    case Field::LevelIndex: return data.GetCurrentLevelIndex() >= r.value;
    case Field::Coins: return data.GetStarCoins() >= r.value;
    case Field::LevelStars: return data.GetLevelStarsData().GetLevelStars(r.index) == r.value;
    case Field::BallUnlocked: return data.GetBallsData().FindBall(r.index).GetState() != game::BallState::Locked;
    case Field::CupProgress: return storedCupProgress >= r.value;
    case Field::ChestKeys: return data.GetChestRoomData().GetKeysAmount() >= r.value;
    }
    return false;
}

TEST(StoreCrash, KilledWritersLoseNoReturnedWriteAndNeverCorruptTheStore) {
    const char* setting = std::getenv("LASSODROP_CRASH_KILLS");
    const int kills = setting ? std::max(1, std::atoi(setting)) : 200;
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.db";
    std::mt19937 rng(22);
    std::uniform_int_distribution<int> delayMicros(500, 15000);

    long reported = 0;
    int corrupt = 0, lost = 0, writtenBeforeKill = 0;
    for (int kill = 0; kill < kills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            WriteUntilKilled(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        std::vector<Report> reports;
        std::atomic<bool> writing{false};
        std::thread reader([&] {
            Report r;
            while (::read(pipeEnds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r)) {
                reports.push_back(r);
                writing = true;
            }
        });
        // The clock starts at the first returned write, so the kill lands inside the loop of writes.
        const auto started = std::chrono::steady_clock::now();
        while (!writing && std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        reader.join();
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
        if (!reports.empty()) ++writtenBeforeKill;
        reported += static_cast<long>(reports.size());
        // The writes this writer saw return, the last one of each value.
        std::map<std::pair<Field, int>, Report> latest;
        for (const Report& r : reports) latest[{r.field, r.index}] = r;

        std::string integrity;
        if (!IntegrityOk(file, integrity)) {
            ++corrupt;
            ADD_FAILURE() << "kill " << kill << ": integrity check says " << integrity;
        }
        eng::LogCapture log;
        const int storedCupProgress = eng::SqlitePrefsStore::Open(file)->GetInt(
            std::string(game::CupsData::KeyPrefix) + game::CupsData::KeyCupUnlockProgress, 0);
        App app(file);
        EXPECT_TRUE(app.store->IsPersistent());
        EXPECT_EQ(log.CountContaining("corrupt"), 0) << "kill " << kill;
        for (const auto& [where, r] : latest)
            if (!Holds(app.Data(), storedCupProgress, r)) {
                ++lost;
                ADD_FAILURE() << "kill " << kill << ": field " << static_cast<int>(r.field) << "/" << r.index
                              << " lost the reported value " << r.value;
            }
    }
    std::printf("crash test: %d kills (%d while writing), %ld writes reported, %d corrupt stores, %d lost writes\n",
                kills, writtenBeforeKill, reported, corrupt, lost);
    EXPECT_EQ(writtenBeforeKill, kills) << "every kill must land while the child writes";
}

}  // namespace
