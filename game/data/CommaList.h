#pragma once
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// Remote and stored lists are decimal pieces between commas, spaces around them allowed.

inline std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The trimmed pieces; blank text gives none.
inline std::vector<std::string_view> SplitCommaList(std::string_view text) {
    std::vector<std::string_view> pieces;
    if (TrimSpaces(text).empty()) return pieces;
    while (true) {
        const std::size_t comma = text.find(',');
        pieces.push_back(TrimSpaces(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return pieces;
}

// The whole piece as a decimal integer; nothing when it is anything else.
inline std::optional<int> ParseDecimal(std::string_view piece) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (piece.empty() || ec != std::errc() || ptr != piece.data() + piece.size()) return std::nullopt;
    return value;
}

// Every piece as a decimal integer; nothing when one is not (an empty piece included). Blank text gives
// an empty list.
inline std::optional<std::vector<int>> ParseIntList(std::string_view text) {
    std::vector<int> values;
    for (std::string_view piece : SplitCommaList(text)) {
        const std::optional<int> value = ParseDecimal(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

}  // namespace game
