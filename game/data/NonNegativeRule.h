#pragma once
#include <string>
#include <string_view>

namespace game::prefs {

// Shared by the non-negative value forms.
struct NonNegativeRule {
    // Logs the refusal of a negative write.
    static void LogRefused(std::string_view key, std::string_view valueText);
    // Logs a negative stored value that is read as 0 instead.
    static void LogStoredNegative(std::string_view key, std::string_view valueText);
    // The default decimal text of a float ("-0.5").
    static std::string FloatText(float value);
};

}  // namespace game::prefs
