/*
 * Keeps the consent state and the rating flag in a small JSON file. Loading starts from the
 * defaults and overwrites a field only when its stored value is valid, so one bad value does not
 * cost the other. Saving writes the same two keys, and both directions take the spelling of a
 * consent value from ConsentStateName.
 */
#include "sdk/LocalSdkState.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"

namespace sdk {

const char* ConsentStateName(ConsentState state) {
    switch (state) {
        case ConsentState::Unknown: return "unknown";
        case ConsentState::Given: return "given";
        case ConsentState::Declined: return "declined";
        case ConsentState::Revoked: return "revoked";
    }
    return "unknown";
}

LocalSdkState LocalSdkState::Load(const std::filesystem::path& file) {
    LocalSdkState state;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return state;
    // The file holds two small values; anything much bigger is not one the game wrote.
    constexpr std::size_t MaxBytes = 64 * 1024;
    std::string text, reason;
    nlohmann::json root;
    if (!eng::ReadTextFile(file, MaxBytes, text, reason) || !eng::ParseJson(text, root, reason) || !root.is_object()) {
        eng::Log::Error("SDK state file is unreadable or corrupt, defaults used: " + file.string() +
                        (reason.empty() ? std::string() : " (" + reason + ")"));
        return state;
    }
    if (auto consent = root.find("consent"); consent != root.end()) {
        bool known = false;
        // A new consent state has to be added to this list as well as to ConsentStateName;
        // otherwise Save writes it but the next Load reports it and falls back to Unknown.
        for (ConsentState s : {ConsentState::Unknown, ConsentState::Given, ConsentState::Declined, ConsentState::Revoked})
            if (consent->is_string() && *consent == ConsentStateName(s)) {
                state.consent = s;
                known = true;
            }
        if (!known) eng::Log::Error("SDK state file has an unknown consent value, consent unknown: " + file.string());
    }
    if (auto rating = root.find("ratingAnswered"); rating != root.end()) {
        if (rating->is_boolean())
            state.ratingAnswered = rating->get<bool>();
        else
            eng::Log::Error("SDK state file has a bad ratingAnswered value, default used: " + file.string());
    }
    return state;
}

bool LocalSdkState::Save(const std::filesystem::path& file) const {
    std::error_code error;
    // The error is not checked here: without the folder, opening the temporary file fails and is
    // logged below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    nlohmann::ordered_json root;
    root["consent"] = ConsentStateName(consent);
    root["ratingAnswered"] = ratingAnswered;
    // The temporary file sits beside the real one, so the rename stays within one folder.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump(2) << '\n';
        out.flush();
        // Checked after the flush, because a buffered write may fail only then. The block closes
        // the stream before the rename.
        if (!out) {
            eng::Log::Error("SDK state file could not be written: " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        eng::Log::Error("SDK state file could not be replaced: " + file.string() + ": " + error.message());
        return false;
    }
    return true;
}

}  // namespace sdk
