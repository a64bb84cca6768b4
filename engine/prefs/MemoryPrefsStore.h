#pragma once
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PrefsStore.h"

namespace eng {

// Preferences kept in memory only: tests, and the fallback when no file can be used.
class MemoryPrefsStore final : public PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int def) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float def) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view def) const override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override {}

    // Stores a value of any type (used by loaders that already hold a typed value).
    void Set(std::string_view key, Value value);
    std::size_t Size() const { return _values.size(); }
    // The stored value, or null.
    const Value* Find(std::string_view key) const;

private:

    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace eng
