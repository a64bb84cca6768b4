// The content folder is found from the executable: beside it in the build tree, under share/ in an
// installed copy, which then plays from any working folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "engine/content/ContentDir.h"
#include "tests/engine/prefs/TempFolder.h"
#include "BuildPaths.h"

namespace {

namespace fs = std::filesystem;

// Equality between fs::path values is lexical, so a result spelled prefix/bin/../share would fail
// here even though it names the same folder.
TEST(ContentDir, FoundBesideTheExecutableElseInstalledElseTheFirstCandidate) {
    TempFolder temp;
    const fs::path build = temp.Path() / "build", prefix = temp.Path() / "prefix", none = temp.Path() / "none";
    fs::create_directories(build / "content");
    // The ".." steps out of build, so this creates share next to build inside the temp folder.
    fs::create_directories(build / ".." / "share" / "lassodrop" / "content");  // beside wins over installed
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "lassodrop" / "content");
    fs::create_directories(none / "bin");
    EXPECT_EQ(eng::ContentDir::FindFrom(build), build / "content");
    EXPECT_EQ(eng::ContentDir::FindFrom(prefix / "bin"), prefix / "share" / "lassodrop" / "content");
    // With no content folder in either place the answer is still a path, one that need not exist.
    // Asking from none/bin keeps the share folder made for the build case out of reach.
    EXPECT_EQ(eng::ContentDir::FindFrom(none / "bin"), none / "bin" / "content");
}

TEST(ContentDir, TheTestsFindTheBuildTreesContent) {
    EXPECT_TRUE(fs::exists(eng::ContentDir::Get() / "physics.json")) << eng::ContentDir::Get();
}

// Runs the command through the shell and returns its standard output; stderr is included only if
// the command redirects it. exitCode stays untouched when the pipe cannot be opened, so the caller
// has to set it beforehand.
std::string RunCommand(const std::string& command, int& exitCode) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
    const int status = pclose(pipe);
    // A process ended by a signal has no exit status and is reported as -1.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(ContentDir, AnInstalledCopyPlaysASolutionFromAnotherFolder) {
    TempFolder temp;
    const fs::path prefix = temp.Path() / "prefix", elsewhere = temp.Path() / "elsewhere";
    fs::create_directories(elsewhere);
    int code = -1;
    const std::string install = std::string("\"") + LASSODROP_CMAKE + "\" --install \"" + LASSODROP_BUILD_DIR +
                                "\" --prefix \"" + prefix.string() + "\" 2>&1";
    const std::string installed = RunCommand(install, code);
    ASSERT_EQ(code, 0) << installed;
    ASSERT_TRUE(fs::exists(prefix / "share" / "lassodrop" / "content" / "physics.json"));
    // The data folder is relative, so after the cd it resolves under elsewhere, a folder that
    // holds no content of its own.
    const std::string play = "cd \"" + elsewhere.string() + "\" && \"" + (prefix / "bin" / "lassodrop").string() +
                             "\" --headless --replay \"" +
                             (prefix / "share" / "lassodrop" / "content" / "solutions" / "level-1.json").string() +
                             "\" --exit-on-result --data-dir data 2>/dev/null";
    const std::string out = RunCommand(play, code);
    EXPECT_NE(out.find("level 1 won, stars"), std::string::npos) << out;
    EXPECT_EQ(code, 0);
}

}  // namespace
