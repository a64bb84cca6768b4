/*
 * Finds a text by key in the SDK's table first, then among the built-in English texts, and returns
 * the key itself when both lack it. Values are filled in by the SDK for its own texts and by
 * Format for the built-in ones.
 */
#include "game/services/Strings.h"

#include <array>
#include <utility>

#include "game/core/HubkitApp.h"

namespace game {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> Fallbacks{{
    {"level_label", "Level {0}"},
    {"level_complete", "Level {0} complete!"},
    {"level_failed", "Level {0} failed"},
    {"button_next", "Next"},
    {"button_retry", "Retry"},
    {"button_skip_level", "Skip level"},
}};

std::string Format(std::string text, const std::optional<std::string>& value1, const std::optional<std::string>& value2) {
    const auto put = [&text](std::string_view marker, const std::optional<std::string>& value) {
        if (!value) return;
        // The search resumes behind the inserted value, so a value that itself contains the marker
        // cannot loop forever. "Level {0}" with "7" becomes "Level 7"; an absent value leaves its
        // marker standing.
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value->size()))
            text.replace(at, marker.size(), *value);
    };
    put("{0}", value1);
    put("{1}", value2);
    return text;
}

}  // namespace

std::string Strings::Get(std::string_view key, const std::optional<std::string>& value1,
                         const std::optional<std::string>& value2) {
    if (HubkitApp::HasSdk()) {
        std::string text = HubkitApp::Sdk().GetLocalizedString(key, value1, value2);
        // Getting the key back is taken to mean that the SDK has no such text.
        if (text != key) return text;
    }
    for (const auto& [k, fallback] : Fallbacks)
        if (k == key) return Format(std::string(fallback), value1, value2);
    return std::string(key);
}

}  // namespace game
