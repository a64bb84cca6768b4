// Every level's solution played twice in this process (another level between them) and twice in
// separate processes gives the same state hash (every body's transform and velocities bit for bit, the balls in play, the phase) every 60
// frames; a recording keeps those hashes and replays to them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/app/Application.h"
#include "engine/app/ReplayLog.h"
#include "app/GameStartup.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/levels/Solutions.h"

namespace {

namespace fs = std::filesystem;
using eng::app::ReplayLog;

fs::path Solution(int level) { return SolutionFile(level); }

// The real executable, headless: replays `replay`, recording to `record` when given.
int RunProcess(const fs::path& replay, const fs::path& dataDir, const fs::path& record, std::string& output) {
    std::string command = std::string("\"") + LASSODROP_GAME_EXE + "\" --headless --exit-on-result --replay \"" +
                          replay.string() + "\" --data-dir \"" + dataDir.string() + "\"";
    if (!record.empty()) command += " --record \"" + record.string() + "\"";
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game in this process.
std::vector<std::uint64_t> RunHere(int level, const fs::path& dataDir) {
    eng::app::Options options;
    options.headless = true;
    options.exitOnResult = true;
    options.replayFile = Solution(level).string();
    options.dataDir = dataDir.string();
    eng::app::Application app(options);
    app.SetSetup([](eng::Engine& engine, eng::app::Application& a) { return game::GameStartup::Setup(engine, a); });
    EXPECT_EQ(app.Run(), eng::app::Application::ExitWon);
    return app.Hashes();
}

std::vector<std::uint64_t> RecordedHashes(const fs::path& file) {
    ReplayLog log;
    std::string error;
    EXPECT_TRUE(ReplayLog::Load(file.string(), log, error)) << error;
    return log.hashes;
}

class Determinism : public ::testing::TestWithParam<int> {};

TEST_P(Determinism, SolutionGivesTheSameStateHashesHereAndInTwoProcesses) {
    const int level = GetParam();
    TempFolder folder;
    const std::vector<std::uint64_t> first = RunHere(level, folder.Path() / "here-1");
    ASSERT_GT(first.size(), 3u);
    // Played again in this process after another level: nothing of the earlier runs carries over.
    RunHere(level % SolutionCount() + 1, folder.Path() / "here-other");
    EXPECT_EQ(RunHere(level, folder.Path() / "here-2"), first) << "two runs in this process";

    std::string output;
    const fs::path recordA = folder.Path() / "a.json", recordB = folder.Path() / "b.json";
    ASSERT_EQ(RunProcess(Solution(level), folder.Path() / "data-a", recordA, output), 0) << output;
    ASSERT_EQ(RunProcess(Solution(level), folder.Path() / "data-b", recordB, output), 0) << output;
    const std::vector<std::uint64_t> a = RecordedHashes(recordA);
    EXPECT_EQ(a, RecordedHashes(recordB)) << "two processes";
    EXPECT_EQ(a, first) << "a process and this one";

    // The recording replays to its own hashes (a difference ends the run with an error).
    output.clear();
    EXPECT_EQ(RunProcess(recordA, folder.Path() / "data-c", {}, output), 0) << output;
    EXPECT_NE(output.find("level " + std::to_string(level) + " won"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(BundledLevels, Determinism, ::testing::Range(1, SolutionCount() + 1));

TEST(DeterminismCheck, AReplayThatMissesItsRecordedStateEndsWithAnError) {
    TempFolder folder;
    std::string output;
    const fs::path record = folder.Path() / "rec.json";
    ASSERT_EQ(RunProcess(Solution(1), folder.Path() / "data-a", record, output), 0) << output;
    ReplayLog log;
    std::string error;
    ASSERT_TRUE(ReplayLog::Load(record.string(), log, error)) << error;
    ASSERT_GT(log.hashes.size(), 2u);
    log.hashes[2] ^= 1;
    ASSERT_TRUE(log.Save(record.string(), error)) << error;
    output.clear();
    EXPECT_EQ(RunProcess(record, folder.Path() / "data-b", {}, output), eng::app::Application::ExitError) << output;
    EXPECT_NE(output.find("differs from its recording at frame " + std::to_string(3 * ReplayLog::HashInterval)),
              std::string::npos)
        << output;
}

}  // namespace
