/*
 * Works out which content folder to use: an override if one is set, otherwise a search from the
 * executable's own location. The override is tested on every call while the search result is kept,
 * so clearing the override brings back the folder found.
 */
#include "engine/content/ContentDir.h"

#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the working directory stands in for the executable's folder.
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}
}  // namespace

std::filesystem::path ContentDir::FindFrom(const std::filesystem::path& executableFolder) {
    const std::filesystem::path beside = executableFolder / "content";
    const std::filesystem::path installed = executableFolder / ".." / "share" / "lassodrop" / "content";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
    // Normalising removes the step up: /usr/bin/../share becomes /usr/share.
    if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
    Log::Error("No content folder beside the executable (" + beside.string() + ") nor installed (" +
               installed.lexically_normal().string() + "); give one with --content-dir");
    return beside;
}

std::filesystem::path ContentDir::Get() {
    if (!Override().empty()) return Override();
    static const std::filesystem::path found = FindFrom(ExecutableFolder());
    return found;
}

void ContentDir::Set(std::filesystem::path folder) { Override() = std::move(folder); }

}  // namespace eng
