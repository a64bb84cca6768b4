#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::ui {

// A stretch of text with one style. No colour means the Text's own colour.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs. Known tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>
// (quotes around the value allowed) with </color>, and <b> with </b>; they nest. Anything else that
// looks like a tag, and a closing tag with nothing open, stays as literal text. Open tags run to the end.
std::vector<TextRun> ParseRichText(std::string_view markup);
// "#RRGGBB", "#RRGGBBAA", "#RGB" or a basic colour name ("red", "white", ...).
std::optional<Color> ParseTagColor(std::string_view value);
std::string PlainText(const std::vector<TextRun>& runs);

}  // namespace eng::ui
