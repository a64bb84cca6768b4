/*
 * Tests the game's options together with the engine's, as both are parsed by one CommandLine.
 * AddGameOptions ties the game's values to a GameOptions object, which Parse then fills, while
 * engine options are read back from the command line itself. The exact usage and error texts are
 * checked, so rewording them means changing these tests.
 */
#include <gtest/gtest.h>

#include "app/GameCommandLine.h"
#include "engine/app/CommandLine.h"

namespace {

TEST(GameCommandLine, TheGameOptionsParseAndTheUsageKeepsItsOrder) {
    game::GameOptions options;
    eng::app::CommandLine commandLine(game::ProgramName);
    game::AddGameOptions(commandLine, options);
    // Covers both ways to give a value, after "=" and as the next argument, along with two plain
    // switches.
    ASSERT_TRUE(commandLine.Parse({"--level=7", "--remote-config", "rc.json", "--demo", "--headless"}).ok);
    EXPECT_EQ(options.level, 7);
    EXPECT_EQ(options.remoteConfig, "rc.json");
    EXPECT_TRUE(options.demo);
    EXPECT_TRUE(commandLine.GetOptions().headless);

    const std::string usage = commandLine.Usage();
    // A result of 0 means the usage begins with this text; what follows it is left open.
    EXPECT_EQ(usage.rfind("usage: lassodrop [--level N] [--headless] [--frames N] [--replay FILE] [--record FILE]\n"
                          "                 [--screenshot FILE] [--exit-on-result] [--data-dir DIR] [--remote-config FILE]\n"
                          "                 [--seed N] [--content-dir DIR] [--renderer KIND] [--demo]\n"
                          "  --level N            start at level number N (1 = the first level)\n",
                          0),
              0u)
        << usage;
}

TEST(GameCommandLine, BadGameOptionsAreRefusedWithAReason) {
    // In the first case "-1" must be taken as the value of --level, despite its dash, and refused
    // for its range.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--level", "-1"}, "--level needs a level number of 1 or more, not \"-1\""},
        {{"--level", "0"}, "--level needs a level number of 1 or more, not \"0\""},
        {{"--demo=1"}, "--demo takes no value"},
        {{"--demo", "--demo"}, "--demo given twice"},
        {{"--remote-config"}, "--remote-config needs a value"},
    };
    for (const auto& [args, message] : cases) {
        // Fresh objects for each case, so "given twice" can come only from the repetition within
        // one argument list.
        game::GameOptions options;
        eng::app::CommandLine commandLine(game::ProgramName);
        game::AddGameOptions(commandLine, options);
        const eng::app::ParseResult r = commandLine.Parse(args);
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_EQ(r.error, message);
    }
}

}  // namespace
