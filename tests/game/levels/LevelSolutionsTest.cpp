// Every level of the bundled list is played headless from its reference solution by the real executable,
// which must print the win and exit 0; a wrong solution must print the failure and exit 3.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include "BuildPaths.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

const std::filesystem::path ContentDir(LASSODROP_CONTENT_DIR);

struct RunResult {
    std::string out;
    int exitCode = -1;
};

// A data folder of this test process: other checkouts may run the same tests on the machine at once.
std::filesystem::path UniqueDataDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("lassodrop-levels-" + std::to_string(getpid()) + "-" + name);
}

// Runs the game headless on a replay in a data folder and collects its standard output.
RunResult PlayReplayIn(const std::filesystem::path& replay, const std::filesystem::path& dataDir) {
    const std::string command = std::string("\"") + LASSODROP_GAME_EXE + "\" --headless --replay \"" + replay.string() +
                                "\" --exit-on-result --data-dir \"" + dataDir.string() + "\" 2>/dev/null";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) result.out += buffer.data();
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

// The same with a fresh data folder, removed afterwards.
RunResult PlayReplay(const std::filesystem::path& replay, const std::string& name) {
    const std::filesystem::path dataDir = UniqueDataDir(name);
    std::filesystem::remove_all(dataDir);
    RunResult result = PlayReplayIn(replay, dataDir);
    std::filesystem::remove_all(dataDir);
    return result;
}

std::filesystem::path Solution(int level) { return ContentDir / "solutions" / ("level-" + std::to_string(level) + ".json"); }

int BundledLevelCount() {
    std::ifstream file(ContentDir / "remote-config.json");
    const nlohmann::json config = nlohmann::json::parse(file);
    return static_cast<int>(nlohmann::json::parse(config.at("levelsConfig").get<std::string>()).at("levels").size());
}

TEST(LevelSolutions, EveryBundledLevelHasASolutionForItsNumber) {
    const int count = BundledLevelCount();
    ASSERT_EQ(count, 42) << "the solution table below covers levels 1 to 42";
    for (int level = 1; level <= count; ++level) {
        const std::filesystem::path path = ContentDir / "solutions" / ("level-" + std::to_string(level) + ".json");
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        std::ifstream file(path);
        EXPECT_EQ(nlohmann::json::parse(file).at("level").get<int>(), level) << path;
    }
}

class LevelSolution : public ::testing::TestWithParam<int> {};

TEST_P(LevelSolution, WinsHeadless) {
    const int level = GetParam();
    const RunResult run =
        PlayReplay(ContentDir / "solutions" / ("level-" + std::to_string(level) + ".json"), std::to_string(level));
    EXPECT_TRUE(std::regex_search(run.out, std::regex("level " + std::to_string(level) + " won, stars [1-3]\n")))
        << run.out;
    EXPECT_EQ(run.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(BundledLevels, LevelSolution, ::testing::Range(1, 43));

TEST(LevelSolutions, OneBridgeShortOfTheSolutionFailsTheStage) {
    const RunResult run = PlayReplay(ContentDir / ".." / "tests" / "game" / "levels" / "level-2-one-bridge.json", "bad");
    EXPECT_NE(run.out.find("level 2 failed at stage 1\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.exitCode, 3);
}

TEST(LevelSolutions, GatesLevelWithTheLineInTheBinFails) {
    const RunResult run =
        PlayReplay(ContentDir / ".." / "tests" / "game" / "levels" / "level-11-line-in-the-bin.json", "bad-gates");
    EXPECT_NE(run.out.find("level 11 failed at stage 1\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.exitCode, 3);
}

// Seven wins in one data folder complete cup 1. The app ends on the seventh win screen before the
// player chooses, so the next start owns and selects it, and the eighth level is played in it.
TEST(LevelSolutions, SevenWinsInARowCompleteCup1ForTheNextStart) {
    const std::filesystem::path dataDir = UniqueDataDir("cups");
    std::filesystem::remove_all(dataDir);
    for (int level = 1; level <= 8; ++level) {
        const RunResult run = PlayReplayIn(Solution(level), dataDir);
        ASSERT_NE(run.out.find("level " + std::to_string(level) + " won"), std::string::npos) << run.out;
        ASSERT_EQ(run.exitCode, 0) << "level " << level << ": " << run.out;
        auto store = eng::SqlitePrefsStore::Open(dataDir / "prefs.db");
        ASSERT_NE(store, nullptr);
        if (level < 7) {
            EXPECT_EQ(store->GetInt("CupsCupUnlockProgress", 0), level);
            EXPECT_EQ(store->GetInt("CupsSelectedCup", 0), 0);
        } else if (level == 7) {
            EXPECT_EQ(store->GetInt("CupsCupUnlockProgress", 0), 7);
            EXPECT_EQ(store->GetInt("Cup1State", 0), 0) << "offered, not chosen";
        } else {
            EXPECT_EQ(store->GetInt("Cup1State", 0), 3);
            EXPECT_EQ(store->GetInt("CupsSelectedCup", 0), 1);
            EXPECT_EQ(store->GetInt("CupsCupToUnlock", 1), 2);
            EXPECT_EQ(store->GetInt("CupsCupUnlockProgress", 0), 1) << "the eighth win fills cup 2";
        }
    }
    std::filesystem::remove_all(dataDir);
}

// Replays that leave out the level's key move: each must lose the stage it names.
struct MissingMove {
    const char* replay;
    int level;
    int stage;
};

class LevelWithoutItsKeyMove : public ::testing::TestWithParam<MissingMove> {};

TEST_P(LevelWithoutItsKeyMove, FailsTheStage) {
    const MissingMove& c = GetParam();
    const RunResult run = PlayReplay(ContentDir / ".." / "tests" / "game" / "levels" / c.replay, c.replay);
    const std::string expected =
        "level " + std::to_string(c.level) + " failed at stage " + std::to_string(c.stage) + "\n";
    EXPECT_NE(run.out.find(expected), std::string::npos) << c.replay << "\n" << run.out;
    EXPECT_EQ(run.exitCode, 3);
}

INSTANTIATE_TEST_SUITE_P(
    KeyMoves, LevelWithoutItsKeyMove,
    ::testing::Values(MissingMove{"level-15-tube-not-turned.json", 15, 1},
                      MissingMove{"level-19-beam-not-flipped.json", 19, 1},
                      MissingMove{"level-22-line-beside-the-pile.json", 22, 1},
                      MissingMove{"level-23-left-branch-not-caught.json", 23, 1},
                      MissingMove{"level-24-flipper-not-pushed.json", 24, 1},
                      MissingMove{"level-25-lid-left-shut.json", 25, 1},
                      MissingMove{"level-26-stream-left-to-the-roof.json", 26, 1},
                      MissingMove{"level-27-fan-column-uncut.json", 27, 1},
                      MissingMove{"level-28-pile-left-asleep.json", 28, 2}));

}  // namespace
