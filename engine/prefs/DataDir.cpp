/*
 * Picks the player data folder by trying the override, then the two environment variables, then a
 * folder relative to the working one. Nothing is cached: Get calls Resolve each time, so a later
 * Set, SetFolderName or variable change moves the answer, while folders already created stay
 * behind.
 */
#include "engine/prefs/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {
// A function-local static is built on first use, so even a call made during static initialization
// finds it ready.
std::string& FolderName() {
    static std::string name = "app";
    return name;
}

std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}

// An unset, empty or relative variable is ignored, as the XDG base directory rules ask.
std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path();
}
}  // namespace

std::filesystem::path DataDir::Resolve() {
    // The override is used whole, without the folder name added.
    if (!Override().empty()) return Override();
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / FolderName();
    if (auto home = AbsoluteFromEnv("HOME"); !home.empty()) return home / ".local" / "share" / FolderName();
    return std::filesystem::path(FolderName() + "-data");
}

std::filesystem::path DataDir::Get() {
    std::filesystem::path folder = Resolve();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("Unable to create data folder " + folder.string() + ": " + ec.message());
    return folder;
}

void DataDir::Set(std::filesystem::path folder) { Override() = std::move(folder); }

void DataDir::SetFolderName(std::string name) { FolderName() = std::move(name); }

}  // namespace eng
