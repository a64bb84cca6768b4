/*
 * Builds the error messages for negative values. The value arrives as text, so integer and float
 * forms can share the same two functions.
 */
#include "game/data/NonNegativeRule.h"

#include <charconv>

#include "engine/core/Log.h"

namespace game::prefs {

void NonNegativeRule::LogRefused(std::string_view key, std::string_view valueText) {
    std::string text = "Attempt to set negative value | Key: ";
    text += key;
    text += " | Value: ";
    text += valueText;
    eng::Log::Error(text);
}

void NonNegativeRule::LogStoredNegative(std::string_view key, std::string_view valueText) {
    std::string text = "Negative stored value read as 0 | Key: ";
    text += key;
    text += " | Value: ";
    text += valueText;
    eng::Log::Error(text);
}

std::string NonNegativeRule::FloatText(float value) {
    char buffer[64];
    // Without a format argument to_chars gives the shortest text that reads back as the same
    // float, whatever the locale. It writes no terminating zero, so result.ptr marks the end: -0.5
    // gives four characters.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace game::prefs
