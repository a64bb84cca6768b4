#pragma once
#include <filesystem>

namespace sdk {

enum class ConsentState { Unknown, Given, Declined, Revoked };

// What the local SDK remembers between runs, kept as a small JSON file in the user data folder.
// A missing file gives the defaults; an unreadable or corrupt one logs an error and gives the defaults.
struct LocalSdkState {
    ConsentState consent = ConsentState::Unknown;
    bool ratingAnswered = false;

    static LocalSdkState Load(const std::filesystem::path& file);
    // Writes through a temporary file and a rename, so a crash never leaves half a file. Logs on failure.
    bool Save(const std::filesystem::path& file) const;
};

const char* ConsentStateName(ConsentState state);

}  // namespace sdk
