#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Localized texts of the screens from the publisher SDK's string table. A key the table does not have
// falls back to the built-in English text, so a label never shows a bare key.
class Strings {
public:
    static std::string Get(std::string_view key, const std::optional<std::string>& value1 = std::nullopt,
                           const std::optional<std::string>& value2 = std::nullopt);
};

}  // namespace game
