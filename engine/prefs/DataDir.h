#pragma once
#include <filesystem>
#include <string>

namespace eng {

// The folder that holds the player's data (preferences, analytics): "$XDG_DATA_HOME/NAME", else
// "$HOME/.local/share/NAME", unless set explicitly; NAME is the game's (SetFolderName), "NAME-data" in the
// working folder when neither variable helps.
class DataDir {
public:
    // Gives the folder, creating it when missing (a failure is logged; the path is still returned).
    static std::filesystem::path Get();
    // The folder Get() would give, without touching the file system.
    static std::filesystem::path Resolve();
    // Overrides the folder (the command line's data folder option). An empty path clears the override.
    static void Set(std::filesystem::path folder);
    // The game's folder name under the data home; the game sets it at start-up.
    static void SetFolderName(std::string name);
};

}  // namespace eng
