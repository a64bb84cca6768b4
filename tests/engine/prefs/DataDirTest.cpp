/*
 * Checks how the data folder is chosen: an absolute XDG_DATA_HOME wins over .local/share under
 * HOME, and a folder set in code wins over both. The environment and the DataDir settings are
 * shared by the whole process, so ScopedEnv restores the variables and the test clears its
 * override.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs/DataDir.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer from
        // getenv. An empty optional means the variable was not set, and the destructor then unsets
        // it.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name.c_str(), _old->c_str(), 1);
        else
            ::unsetenv(_name.c_str());
    }

private:
    std::string _name;
    std::optional<std::string> _old;
};

TEST(DataDir, ResolvesFromEnvironmentAndOverride) {
    eng::DataDir::SetFolderName("lassodrop");
    TempFolder folder;
    const std::string xdg = (folder.Path() / "xdg").string();
    const std::string home = (folder.Path() / "home").string();
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {xdg.c_str(), home.c_str(), fs::path(xdg) / "lassodrop"},
        {nullptr, home.c_str(), fs::path(home) / ".local/share/lassodrop"},
        {"", home.c_str(), fs::path(home) / ".local/share/lassodrop"},
        {"relative/dir", home.c_str(), fs::path(home) / ".local/share/lassodrop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv x("XDG_DATA_HOME", c.xdg);
        ScopedEnv h("HOME", c.home);
        EXPECT_EQ(eng::DataDir::Resolve(), c.expected);
        EXPECT_EQ(eng::DataDir::Get(), c.expected);
        // The test makes no such folder itself, so it must come from the calls above.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }

    ScopedEnv x("XDG_DATA_HOME", xdg.c_str());
    const fs::path custom = folder.Path() / "custom" / "data";
    eng::DataDir::Set(custom);
    EXPECT_EQ(eng::DataDir::Get(), custom);
    EXPECT_TRUE(fs::is_directory(custom));
    // An empty path removes the override, and the environment decides again.
    eng::DataDir::Set({});
    EXPECT_EQ(eng::DataDir::Resolve(), fs::path(xdg) / "lassodrop");
}

}  // namespace
