/*
 * Checks how markup is split into runs of text with an optional colour and a bold flag, how tag
 * colours are read, and how runs are broken into placed lines. The layout test feeds the parser's
 * runs straight into LayoutText, so it depends on both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

using namespace eng;
using namespace eng::ui;

namespace {

struct ParseCase {
    const char* markup;
    std::vector<TextRun> runs;
};

const Color Red{1, 0, 0, 1};
// Hex 80 is 128, so the alpha is 128 / 255, about 0.502, and not 0.5.
const Color HalfGreen{0, 1, 0, 128.f / 255.f};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

}  // namespace

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
    const auto& c = GetParam();
    EXPECT_EQ(ParseRichText(c.markup), c.runs) << c.markup;
}

// Tags around no text leave no empty run, and an unclosed tag lasts to the end. An unknown tag, a
// closing tag with no opener and an unreadable colour stay in the text as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", {{"plain", std::nullopt, false}}},
        ParseCase{"", {}},
        ParseCase{"a <color=#FF0000>red</color> b", {{"a ", std::nullopt, false}, {"red", Red, false}, {" b", std::nullopt, false}}},
        ParseCase{"<color=#00ff0080>x</color>", {{"x", HalfGreen, false}}},
        ParseCase{"<color=\"red\"><b>R</b>r</color>", {{"R", Red, true}, {"r", Red, false}}},
        ParseCase{"<b>a<color=#f00>b</color>c</b>", {{"a", std::nullopt, true}, {"b", Red, true}, {"c", std::nullopt, true}}},
        ParseCase{"<b>open to the end", {{"open to the end", std::nullopt, true}}},
        ParseCase{"1 < 2 </b> <i>x</i> <color=#zz>", {{"1 < 2 </b> <i>x</i> <color=#zz>", std::nullopt, false}}},
        ParseCase{"<color=#FF0000></color>tail", {{"tail", std::nullopt, false}}},
        ParseCase{"{0}%<color=#FF0000>", {{"{0}%", std::nullopt, false}}}));

TEST(RichTextColor, ReadsHexAndNames) {
    EXPECT_EQ(ParseTagColor("#FFFFFF"), Color::White());
    EXPECT_EQ(ParseTagColor("#000"), Color::Black());
    EXPECT_EQ(ParseTagColor("'yellow'"), (Color{1, 1, 0, 1}));
    EXPECT_FALSE(ParseTagColor("#12345"));
    EXPECT_FALSE(ParseTagColor("chartreuse"));
}

TEST(TextLayoutTest, WrapsBetweenWordsAndKeepsRunsApart) {
    // Every character is 10 units wide.
    TextMeasure measure = [](std::string_view s, bool) { return 10.f * static_cast<float>(s.size()); };
    auto runs = ParseRichText("one <color=#f00>two</color> three\nfour");
    // At 75 units, "one two" takes 70 and fits, but "three" would reach 130 and moves down; the
    // space at the break is dropped, so neither line counts it.
    TextLines lines = LayoutText(runs, 75, measure);
    ASSERT_EQ(lines.LineCount(), 3);
    EXPECT_EQ(lines.lineWidths, (std::vector<float>{70, 50, 40}));  // "one two" | "three" | "four"
    ASSERT_EQ(lines.segments.size(), 4u);
    EXPECT_EQ(lines.segments[0].text, "one ");
    EXPECT_EQ(lines.segments[1].text, "two");
    EXPECT_EQ(lines.segments[1].color, (Color{1, 0, 0, 1}));
    // The space after "one" belongs to the first run and counts: 4 x 10.
    EXPECT_FLOAT_EQ(lines.segments[1].x, 40);
    EXPECT_EQ(lines.segments[2].text, "three");
    EXPECT_EQ(lines.segments[2].line, 1);
    EXPECT_EQ(lines.segments[3].text, "four");

    // Width 0 turns wrapping off, so only the newline breaks.
    TextLines unwrapped = LayoutText(runs, 0, measure);
    EXPECT_EQ(unwrapped.LineCount(), 2);
    TextLines narrow = LayoutText(ParseRichText("unbreakable"), 30, measure);
    EXPECT_EQ(narrow.LineCount(), 1) << "a long word overflows rather than vanishing";
}
