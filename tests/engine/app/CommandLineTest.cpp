/*
 * Checks the options at two levels. CommandLine objects get argument lists directly, and tables
 * pair these with the expected Options or with a fragment of the error; the built executable is
 * then started through the shell for its exit codes, usage text and demo picture. Standard options
 * are read back from GetOptions, while options added by a test write to that test's locals through
 * their own setters. Each table row gets a new CommandLine, so nothing parsed for one row reaches
 * the next.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "engine/app/CommandLine.h"
#include "tests/engine/app/DemoRun.h"
#include "tests/engine/prefs/TempFolder.h"
#include "BuildPaths.h"

using namespace eng::app;

namespace {

// The expected Options are compared in full, so a field left at its default checks that the
// arguments did not change it.
struct GoodCase {
    std::vector<std::string> args;
    Options expected;
};

// Starts from default Options and applies the change, so a table row names only the fields that
// differ.
Options With(auto change) {
    Options o;
    change(o);
    return o;
}

TEST(CommandLine, AcceptsEveryStandardOptionOfTheUsage) {
    // The rows mix both spellings, "--seed=42" and "--frames 120". The first row has no arguments
    // and has to give the defaults.
    const std::vector<GoodCase> cases = {
        {{}, {}},
        {{"--headless", "--frames", "120", "--screenshot", "shot.png"}, With([](Options& o) {
             o.headless = true;
             o.frames = 120;
             o.screenshotFile = "shot.png";
         })},
        {{"--seed=42", "--exit-on-result"}, With([](Options& o) {
             o.seed = 42;
             o.exitOnResult = true;
         })},
        {{"--replay", "in.json", "--record", "out.json", "--data-dir", "d", "--content-dir", "c"},
         With([](Options& o) {
             o.replayFile = "in.json";
             o.recordFile = "out.json";
             o.dataDir = "d";
             o.contentDir = "c";
         })},
        {{"--renderer", "software"}, With([](Options& o) { o.renderer = eng::RendererChoice::Software; })},
        {{"--renderer=gpu"}, With([](Options& o) { o.renderer = eng::RendererChoice::Gpu; })},
    };
    for (const auto& c : cases) {
        CommandLine commandLine("game");
        ParseResult r = commandLine.Parse(c.args);
        ASSERT_TRUE(r.ok) << r.error;
        const Options& o = commandLine.GetOptions();
        const Options& e = c.expected;
        // Compared field by field: a field added to Options is not checked until it gets a line
        // here.
        EXPECT_EQ(o.headless, e.headless);
        EXPECT_EQ(o.frames, e.frames);
        EXPECT_EQ(o.replayFile, e.replayFile);
        EXPECT_EQ(o.recordFile, e.recordFile);
        EXPECT_EQ(o.screenshotFile, e.screenshotFile);
        EXPECT_EQ(o.exitOnResult, e.exitOnResult);
        EXPECT_EQ(o.dataDir, e.dataDir);
        EXPECT_EQ(o.contentDir, e.contentDir);
        EXPECT_EQ(o.seed, e.seed);
        EXPECT_EQ(o.renderer, e.renderer);
    }
    CommandLine commandLine("game");
    // The search text has an opening bracket but no closing one, because options with a value are
    // listed as "[--content-dir DIR]".
    for (const char* name : {"--headless", "--frames", "--replay", "--record", "--screenshot", "--exit-on-result",
                             "--data-dir", "--seed", "--content-dir", "--renderer"})
        EXPECT_NE(commandLine.Usage().find(std::string("[") + name), std::string::npos) << name;
    // rfind with position 0 can match only at the start, so this tests how the usage begins.
    EXPECT_EQ(commandLine.Usage().rfind("usage: game [--headless]", 0), 0u);
    EXPECT_TRUE(commandLine.Parse({"--help"}).help);
}

// The game's options join the table: parsed by their own setters, listed where they are put.
TEST(CommandLine, AddedOptionsAreParsedAndListedWhereTheyArePut) {
    CommandLine commandLine("game");
    int speed = 0;
    bool fast = false;
    // The setter returns an empty string to accept the value or the error text to refuse it. The
    // last argument names the option that the new one is listed before.
    commandLine.AddValue(
        "--speed", "N", "how fast",
        [&speed](const std::string& v) {
            if (!CommandLine::ParseInteger(v, speed)) return "--speed needs a number, not \"" + v + "\"";
            return std::string();
        },
        "--headless");
    // Without such a name the option is listed after the standard ones.
    commandLine.AddFlag("--fast", "go fast", [&fast] { fast = true; });
    ASSERT_TRUE(commandLine.Parse({"--speed=3", "--fast", "--headless"}).ok);
    EXPECT_EQ(speed, 3);
    EXPECT_TRUE(fast);
    EXPECT_TRUE(commandLine.GetOptions().headless);
    const std::string usage = commandLine.Usage();
    EXPECT_EQ(usage.rfind("usage: game [--speed N] [--headless]", 0), 0u) << usage;
    // The padding is part of the expected text, so a change to the width of the help column shows
    // up here.
    EXPECT_NE(usage.find("  --speed N         how fast\n"), std::string::npos) << usage;
    // If "[--fast]" were missing, find would return npos, the largest value, and this check would
    // pass; the next one rules that out.
    EXPECT_LT(usage.find("[--content-dir DIR]"), usage.find("[--fast]")) << usage;
    EXPECT_NE(usage.find("[--fast]"), std::string::npos) << usage;

    CommandLine other("game");
    // What the setter returns has to arrive in the error word for word, without a prefix.
    other.AddValue("--speed", "N", "how fast", [](const std::string& v) { return "--speed refuses " + v; });
    ParseResult refused = other.Parse({"--speed", "x"});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "--speed refuses x");
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
    // Some rows lie close to valid input: "--headless" after "--frames" is not taken as its value,
    // a count of 0 is refused, and "12x" is not read as 12.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--levle", "3"}, "unknown option --levle"},
        {{"level"}, "unexpected argument"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a frame count"},
        {{"--frames", "12x"}, "--frames needs a frame count"},
        {{"--seed", "-5"}, "--seed needs a non-negative integer"},
        {{"--headless", "--headless"}, "given twice"},
        {{"--headless=yes"}, "takes no value"},
        {{"--replay="}, "needs a value"},
        {{"--replay", "a.json", "--record", "a.json"}, "same file"},
        {{"--renderer", "opengl"}, "--renderer needs auto, gpu or software, not \"opengl\""},
    };
    for (const auto& [args, message] : cases) {
        CommandLine commandLine("game");
        ParseResult r = commandLine.Parse(args);
        // The failure message reads args[0], so every row needs at least one argument.
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
    }
}

TEST(CommandLine, TheExecutablePrintsTheUsageAndExitsWith2OnBadArguments) {
    // The quotes keep a path with spaces in one piece for the shell.
    std::string command = std::string("\"") + LASSODROP_GAME_EXE + "\" --frames nope >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
    // after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // A pipeline's status is that of its last command, so 0 means grep found the text. The game's
    // own exit code is not seen here.
    std::string help = std::string("\"") + LASSODROP_GAME_EXE + "\" --help 2>&1 | grep -q \"usage: lassodrop\"";
    EXPECT_EQ(std::system(help.c_str()), 0);
    // Zero frames is a bad argument, so this looks for --demo in the usage printed with an error.
    std::string demoHelp = std::string("\"") + LASSODROP_GAME_EXE + "\" --demo --frames 0 2>&1 | grep -q \"  --demo\"";
    EXPECT_EQ(std::system(demoHelp.c_str()), 0);
}

// --demo runs the demo scene instead of the game: its restart button is on the picture.
TEST(CommandLine, TheExecutableRunsTheDemoWithDemo) {
    TempFolder dir;
    const std::string shot = (dir.Path() / "shot.png").string();
    std::string command = std::string("\"") + LASSODROP_GAME_EXE + "\" --demo --headless --frames 30 --screenshot \"" +
                          shot + "\" >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // PngPixel returns -1 for a picture it cannot read, so a missing screenshot fails here too.
    EXPECT_EQ(demo::test::PngPixel(shot, 160, 1035), 0xFFC446);
}

}  // namespace
