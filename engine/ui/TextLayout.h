#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace eng::ui {

// One piece of a laid-out line: text of one style, its left edge and width (measure units).
struct TextSegment {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    int line = 0;
    float x = 0;
    float width = 0;
};

struct TextLines {
    std::vector<TextSegment> segments;
    std::vector<float> lineWidths;
    int LineCount() const { return static_cast<int>(lineWidths.size()); }
};

// Width of a string in the given weight.
using TextMeasure = std::function<float(std::string_view text, bool bold)>;

// Breaks runs into lines at '\n' and, with maxWidth > 0, between words so lines fit (a word wider
// than the line gets a line of its own). Spaces at a wrap point are dropped.
TextLines LayoutText(const std::vector<TextRun>& runs, float maxWidth, const TextMeasure& measure);

}  // namespace eng::ui
