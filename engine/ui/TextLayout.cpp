/*
 * Breaks styled runs into positioned lines. Split first cuts the runs into words, spaces and line
 * breaks; LayoutText then places these pieces one by one, holding spaces back until the next word
 * shows whether the line wraps. Each finished line is merged into segments of equal style, and all
 * widths come from the caller's measure function, so the result is in its units.
 */
#include "engine/ui/TextLayout.h"

namespace eng::ui {
namespace {

// Points into the caller's runs, which must outlive the pieces.
struct Piece {
    enum class Kind { Word, Space, Break } kind;
    std::string text;
    const TextRun* run;
};

// Works byte by byte, which is fine for UTF-8: no byte of a multi-byte character equals a space or
// '\n'. The text "a  b" becomes a word, one piece of two spaces, and a word.
std::vector<Piece> Split(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (const auto& run : runs) {
        for (char c : run.text) {
            Piece::Kind kind = c == '\n' ? Piece::Kind::Break : (c == ' ' ? Piece::Kind::Space : Piece::Kind::Word);
            // Words continue across runs only within a run; a style change starts a new piece.
            if (kind != Piece::Kind::Break && !pieces.empty() && pieces.back().kind == kind && pieces.back().run == &run) {
                pieces.back().text += c;
            } else {
                pieces.push_back({kind, kind == Piece::Kind::Break ? std::string() : std::string(1, c), &run});
            }
        }
    }
    return pieces;
}

}  // namespace

TextLines LayoutText(const std::vector<TextRun>& runs, float maxWidth, const TextMeasure& measure) {
    TextLines out;
    std::vector<Piece> pieces = Split(runs);

    int line = 0;
    float lineWidth = 0;
    bool lineHasWord = false;
    // These pointers stay valid because pieces is not changed after Split.
    std::vector<const Piece*> pendingSpaces;
    // Pieces placed on the current line, merged by style afterwards.
    std::vector<const Piece*> placed;

    // Ends the current line: joins neighbouring pieces of equal style, sets them side by side from
    // x = 0, and resets the line state.
    auto emitLine = [&] {
        float x = 0;
        for (std::size_t i = 0; i < placed.size();) {
            TextSegment seg;
            seg.color = placed[i]->run->color;
            seg.bold = placed[i]->run->bold;
            seg.line = line;
            std::size_t j = i;
            while (j < placed.size() && placed[j]->run->color == seg.color && placed[j]->run->bold == seg.bold)
                seg.text += placed[j++]->text;
            seg.x = x;
            // Measured again as one string, since the joined width can differ from the sum of its
            // pieces.
            seg.width = measure(seg.text, seg.bold);
            x += seg.width;
            out.segments.push_back(std::move(seg));
            i = j;
        }
        out.lineWidths.push_back(x);
        placed.clear();
        pendingSpaces.clear();
        lineWidth = 0;
        lineHasWord = false;
        ++line;
    };

    for (const Piece& p : pieces) {
        switch (p.kind) {
            case Piece::Kind::Break:
                for (const Piece* s : pendingSpaces) placed.push_back(s);
                // Runs even when nothing was placed, so two breaks in a row give an empty line of
                // width 0.
                emitLine();
                break;
            case Piece::Kind::Space:
                pendingSpaces.push_back(&p);
                break;
            case Piece::Kind::Word: {
                float spaces = 0;
                for (const Piece* s : pendingSpaces) spaces += measure(s->text, s->run->bold);
                const float w = measure(p.text, p.run->bold);
                // With maxWidth 100, 60 already used and a space of 10, a word of 40 makes 110 and
                // wraps, while one of 30 just fits. Without lineHasWord, a word that is too wide
                // would leave an empty line before it.
                if (maxWidth > 0 && lineHasWord && lineWidth + spaces + w > maxWidth) {
                    pendingSpaces.clear();
                    emitLine();
                    spaces = 0;
                }
                for (const Piece* s : pendingSpaces) placed.push_back(s);
                pendingSpaces.clear();
                placed.push_back(&p);
                lineWidth += spaces + w;
                lineHasWord = true;
                break;
            }
        }
    }
    for (const Piece* s : pendingSpaces) placed.push_back(s);
    // Ends the last line. Empty input gives one line of width 0, and "a\n" gives two lines.
    if (!placed.empty() || out.lineWidths.empty() || !pieces.empty()) emitLine();
    return out;
}

}  // namespace eng::ui
