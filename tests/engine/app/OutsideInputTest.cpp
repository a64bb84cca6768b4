// Files from outside the game (a replay, a remote configuration from a server) built to crash it or eat
// its memory, given to the real executable: each run ends cleanly or plays on, with a clear message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BuildPaths.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The code stays -1 when the pipe cannot be opened or the shell does not exit normally. A shell
// reports a child killed by a signal with a code above 128, so a crash matches none of the
// expected codes 0, 1 and 3.
struct GameRun {
    std::string output;
    int exitCode = -1;
};

// Runs the game through the shell and collects stdout and stderr in one string. The arguments are
// pasted in as they are, so callers quote their own paths.
GameRun RunGame(const std::string& arguments, const fs::path& dataDir) {
    const std::string command = std::string("\"") + LASSODROP_GAME_EXE + "\" --headless --data-dir \"" +
                                dataDir.string() + "\" " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // fgets returns at most 511 characters at a time, and appending joins longer lines again. The
    // loop reads until the game closes its output, and only then does pclose wait for the end.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// Nested(3) is "[[[]]]": balanced brackets, so only the depth is unusual.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(depth, ']'); }

std::string Level1Solution() {
    std::ifstream in(fs::path(LASSODROP_CONTENT_DIR) / "solutions" / "level-1.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Outside the range of exit codes, 0 to 255, and different from the -1 of a run that gave none.
constexpr int Played = -2;  // won (0) or failed (3): a level without the remote list may not suit the solution

struct Input {
    const char* name;
    std::string replay;        // replay text ("" = none)
    std::string remoteConfig;  // remote configuration text ("" = the bundled one)
    std::string extra;         // further arguments ("{dir}" is the test's folder)
    int exitCode;              // 1: refused with a message; 0: played and won; Played: played to a result
    const char* message;
};

TEST(OutsideInput, HostileFilesEndCleanlyOrPlayOnWithAMessage) {
    const std::string deep = Nested(100000);
    std::string hugeMove = Level1Solution();
    // One lasso move far off the screen while the loop is being drawn.
    const std::string firstMove = "\"phase\":\"move\",\"id\":0,\"x\":";
    // Points at the first character of the number, just after its key. The replacement ends before
    // the next comma, so "x":312.5, becomes "x":4294967296.0, and the rest of the solution stays
    // as it was. The search depends on the file's key order and on its having no spaces there.
    const std::size_t x = hugeMove.find(firstMove) + firstMove.size();
    hugeMove.replace(x, hugeMove.find(',', x) - x, "4294967296.0");
    // 20000 unknown keys, then one more that closes the list without a trailing comma. The
    // expected message counts 19995 more, so five are named and the others summed up.
    std::string unknownKeys = "{";
    for (int i = 0; i < 20000; ++i) unknownKeys += "\"unknown" + std::to_string(i) + "\":1,";
    unknownKeys += "\"showRateUsAtLevelIndex\":3}";

    // Bad replays are refused with code 1, while a bad remote configuration leaves the level
    // playable. /dev/zero never ends, so the game has to stop reading at a size limit. The deep
    // brackets come once as JSON and once inside a string, where the outer JSON is shallow and the
    // depth appears only when the text itself is parsed.
    const Input inputs[] = {
        {"replay nested deep in its screen", R"({"screen":)" + deep + R"(,"frames":[]})", "", "", 1, "nested deeper"},
        {"replay nested deep in its frames", R"({"screen":[540,1170],"frames":)" + deep + "}", "", "", 1,
         "nested deeper"},
        {"replay screen too big for a screenshot", R"({"screen":[40000,40000],"frames":[]})", "",
         "--screenshot {dir}/shot.png", 1, "\"screen\" must be"},
        {"replay frame at the int limit", R"({"screen":[540,1170],"frames":[{"frame":2147483647,"events":[]}]})", "",
         "", 1, "frame numbers must be from 0"},
        {"replay without end", "", "", "--replay /dev/zero", 1, "bigger than"},
        {"lasso move far off the screen", hugeMove, "", "--exit-on-result", Played, "level 1 "},
        {"remote config nested deep", Level1Solution(), R"({"levelsConfig":)" + deep + "}", "--exit-on-result", Played,
         "remote config is nested deeper than"},
        {"remote config level list text nested deep", Level1Solution(), R"({"levelsConfig":")" + deep + "\"}",
         "--exit-on-result", Played, "Unable to parse JSON for"},
        {"remote config without end", Level1Solution(), "", "--remote-config /dev/zero --exit-on-result", Played,
         "bigger than"},
        {"remote config of unknown keys", Level1Solution(), unknownKeys, "--exit-on-result", Played,
         "19995 more unknown remote config keys"},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name);
        // A new folder for each case, so data saved by one run cannot change the next.
        TempFolder folder;
        std::string arguments = input.extra;
        // 5 is the length of "{dir}". Only the first one is replaced.
        if (auto at = arguments.find("{dir}"); at != std::string::npos) arguments.replace(at, 5, folder.Path().string());
        if (!input.replay.empty()) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the game opens it.
            std::ofstream(folder.Path() / "replay.json") << input.replay;
            arguments += " --replay \"" + (folder.Path() / "replay.json").string() + "\"";
        }
        if (!input.remoteConfig.empty()) {
            std::ofstream(folder.Path() / "remote.json") << input.remoteConfig;
            arguments += " --remote-config \"" + (folder.Path() / "remote.json").string() + "\"";
        }
        const GameRun run = RunGame(arguments, folder.Path() / "data");
        if (input.exitCode == Played) {
            // Failure messages show only the first 2000 characters of the output.
            EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.exitCode << run.output.substr(0, 2000);
            // The exit code alone could come from elsewhere; this line in the output shows that
            // the level was played to a result.
            EXPECT_NE(run.output.find("level 1 "), std::string::npos) << run.output.substr(0, 2000);
        } else {
            EXPECT_EQ(run.exitCode, input.exitCode) << run.output.substr(0, 2000);
        }
        EXPECT_NE(run.output.find(input.message), std::string::npos) << run.output.substr(0, 2000);
        // One line for each of the 20000 unknown keys would be far over this limit.
        EXPECT_LT(run.output.size(), 20000u) << "log lines of one kind are collapsed";
    }
}

}  // namespace
