#pragma once
#include <filesystem>

namespace eng {

// The folder of the authored content, found from the executable: "content" beside it (the build tree),
// else "../share/lassodrop/content" from it (an installed copy). The command line can name another one.
class ContentDir {
public:
    // The folder set, else the one found from this process's executable.
    static std::filesystem::path Get();
    // Overrides the folder; set it before the first content is read. An empty path clears the override.
    static void Set(std::filesystem::path folder);
    // The content folder for an executable in `executableFolder` (the first candidate when none exists).
    static std::filesystem::path FindFrom(const std::filesystem::path& executableFolder);
};

}  // namespace eng
