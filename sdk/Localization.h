#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sdk {

// A string table: key -> text with "{0}" and "{1}" placeholders for up to two values.
class Localization {
public:
    Localization() = default;
    explicit Localization(std::map<std::string, std::string, std::less<>> table) : _table(std::move(table)) {}

    // Reads a JSON object of key -> string. A missing or malformed file logs an error and leaves the table
    // empty (every lookup then gives its key); a non-string entry logs and is skipped. Returns success.
    bool Load(const std::filesystem::path& file);
    void Set(std::string key, std::string text);
    bool Has(std::string_view key) const;
    size_t GetCount() const { return _table.size(); }

    // The text of the key with the values substituted; a missing value leaves its placeholder as it is.
    // A missing key gives the key itself and logs an error the first time that key is asked for.
    std::string Get(std::string_view key, const std::optional<std::string>& value1 = std::nullopt,
                    const std::optional<std::string>& value2 = std::nullopt) const;

private:
    std::map<std::string, std::string, std::less<>> _table;
    mutable std::set<std::string, std::less<>> _reportedMissing;
};

}  // namespace sdk
