#pragma once
// A data folder for one benchmark run under the system temp folder, named with the process id so that
// runs side by side never share (or remove) each other's folder.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

inline void RemoveTempDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

inline std::filesystem::path FreshTempDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("lassodrop-" + name + "-" + std::to_string(::getpid()));
    RemoveTempDir(dir);
    return dir;
}

}  // namespace bench
