#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"

namespace game {

// A typed configuration value that arrives as JSON text. No text gives the default; text that does not
// parse (or nests too deep, or that the validity check refuses) logs an error and gives the default. Every call returns a
// fresh value, so the default is never shared.
template <class T>
class JsonConfigEntry {
public:
    using TextSource = std::function<std::optional<std::string>()>;
    using Validity = std::function<bool(const T&)>;

    JsonConfigEntry(T defaultValue, TextSource textSource, Validity isUsable = {})
        : _defaultValue(std::move(defaultValue)), _textSource(std::move(textSource)), _isUsable(std::move(isUsable)) {}

    T GetValue() const {
        const std::optional<std::string> text = _textSource ? _textSource() : std::nullopt;
        if (!text) return _defaultValue;
        try {
            nlohmann::json parsed;
            std::string error;
            if (eng::ParseJson(*text, parsed, error)) {
                T value = parsed.get<T>();
                if (!_isUsable || _isUsable(value)) return value;
            }
        } catch (const std::exception&) {  // parse, type and shape errors
        }
        LogUnparsable(*text);
        return _defaultValue;
    }

private:
    // Long texts are shortened in the log.
    static constexpr std::size_t MaxLoggedText = 300;

    static void LogUnparsable(const std::string& text) {
        std::string shown = text;
        if (shown.size() > MaxLoggedText)
            shown = shown.substr(0, MaxLoggedText) + "... (" + std::to_string(text.size()) + " characters)";
        eng::Log::Error(std::string("Unable to parse JSON for ") + T::TypeName + "! json: " + shown);
    }

    T _defaultValue;
    TextSource _textSource;
    Validity _isUsable;
};

}  // namespace game
