#pragma once
#include <filesystem>

namespace eng {

// The folder that holds the player's data (preferences, analytics):
// "$XDG_DATA_HOME/lassodrop", else "$HOME/.local/share/lassodrop", unless set explicitly.
class DataDir {
public:
    // Gives the folder, creating it when missing (a failure is logged; the path is still returned).
    static std::filesystem::path Get();
    // The folder Get() would give, without touching the file system.
    static std::filesystem::path Resolve();
    // Overrides the folder (the command line's data folder option). An empty path clears the override.
    static void Set(std::filesystem::path folder);
};

}  // namespace eng
