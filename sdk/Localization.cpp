/*
 * Fills a table of texts from a JSON object and answers lookups, putting in up to two values. Load
 * replaces the whole table, Set adds or overwrites single entries, and Get only reads them. The
 * set of keys already reported missing is separate from the table and survives a Load, so such a
 * key is not logged again.
 */
#include "sdk/Localization.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace sdk {

bool Localization::Load(const std::filesystem::path& file) {
    _table.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        eng::Log::Error("Localization file could not be read: " + file.string());
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json root = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        eng::Log::Error("Localization file is not a JSON object of strings: " + file.string());
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            eng::Log::Error("Localization key " + key + " in " + file.string() + " is not a string; skipped");
            continue;
        }
        _table[key] = value.get<std::string>();
    }
    return true;
}

void Localization::Set(std::string key, std::string text) { _table[std::move(key)] = std::move(text); }

bool Localization::Has(std::string_view key) const { return _table.find(key) != _table.end(); }

std::string Localization::Get(std::string_view key, const std::optional<std::string>& value1,
                              const std::optional<std::string>& value2) const {
    auto found = _table.find(key);
    if (found == _table.end()) {
        // The second member of emplace's result is true only when the key was not in the set yet,
        // which limits the log to one line per key.
        if (_reportedMissing.emplace(key).second) eng::Log::Error("Localization key not found: " + std::string(key));
        return std::string(key);
    }
    const std::string& text = found->second;
    if (!value1 && !value2) return text;
    // One pass over the original text, so a value that itself contains "{1}" is kept as it is.
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && (text[i + 1] == '0' || text[i + 1] == '1')) {
            const auto& value = text[i + 1] == '0' ? value1 : value2;
            // Without a value the brace is copied like any other character and the rest follows in
            // the next steps: "{0}/{1}" with only value1 = "3" gives "3/{1}".
            if (value) {
                result += *value;
                i += 2;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

}  // namespace sdk
