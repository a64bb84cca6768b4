/*
 * Splits markup into runs of text that share a colour and boldness, and parses the colour values
 * in its tags. ParseRichText scans from left to right, gathering characters in pending; a
 * recognised tag flushes them under the current style before changing it. Colours nest on a stack
 * and bold by a counter, so closing a tag restores the style around it. A tag that isn't
 * recognised stays in the output as plain text.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace eng::ui {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char matters because tolower is undefined for most negative values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // Quotes are removed just when both ends match; a single quote character on its own stays.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        std::array<int, 8> d{};
        for (std::size_t i = 0; i < hex.size(); ++i) {
            // The length test comes first, so a ninth digit is rejected before d is indexed with
            // it. A character that isn't hex gives -1 and also fails.
            if (i >= d.size() || (d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        }
        auto byte = [&](int i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.f; };
        // Multiplying by 17 repeats the digit, as short colours expect: 8 becomes 136, the same as
        // 88 in the long form.
        auto nibble = [&](int i) { return static_cast<float>(d[i] * 17) / 255.f; };
        if (hex.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
        if (hex.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
        if (hex.size() == 3) return Color{nibble(0), nibble(1), nibble(2), 1};
        return std::nullopt;
    }
    static const std::pair<const char*, Color> names[] = {
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},     {"lime", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},       {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},
    };
    // Names match in any letter case; an unknown name gives no colour, and the caller then keeps
    // the tag as text.
    const std::string name = Lower(value);
    for (const auto& [n, c] : names)
        if (name == n) return c;
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view markup) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    int boldDepth = 0;
    std::string pending;

    auto style = [&] {
        TextRun r;
        if (!colors.empty()) r.color = colors.back();
        r.bold = boldDepth > 0;
        return r;
    };
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r = style();
        // Neighbouring runs with equal style are merged, so text on both sides of an empty bold
        // pair ends up in one run.
        if (!runs.empty() && runs.back().color == r.color && runs.back().bold == r.bold) {
            runs.back().text += pending;
        } else {
            r.text = std::move(pending);
            runs.push_back(std::move(r));
        }
        // Needed after the move as well, since a moved-from string has unspecified contents.
        pending.clear();
    };

    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            std::size_t close = markup.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view body = markup.substr(i + 1, close - i - 1);
                const std::string tag = Lower(body);
                bool handled = false;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                    // Nested bold tags count up, so the text stays bold until the same number of
                    // closing tags has been read.
                    handled = true;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                    handled = true;
                } else if (tag.rfind("color=", 0) == 0) {
                    // Skips the six characters of the prefix. The flush waits until the colour has
                    // parsed, so a bad value leaves both the style and the pending text untouched.
                    if (auto c = ParseTagColor(body.substr(6))) {
                        flush();
                        colors.push_back(*c);
                        handled = true;
                    }
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                    handled = true;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Takes one character at a time, even from an unhandled tag, so a valid tag that opens
        // before the same closing bracket is still found.
        pending += markup[i++];
    }
    // Writes out the text after the last tag; a style left open simply lasts to the end.
    flush();
    return runs;
}

std::string PlainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) out += r.text;
    return out;
}

}  // namespace eng::ui
