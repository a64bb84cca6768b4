/*
 * Supplies a text component's styled runs and hands its drawing to the painter.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiPainter.h"

namespace eng::ui {

std::vector<TextRun> Text::Runs() const {
    if (richText) {
        auto runs = ParseRichText(text);
        // Adds to the tags: plain runs become bold, while runs tagged <b> stay bold even when this
        // is off.
        if (bold)
            for (auto& r : runs) r.bold = true;
        return runs;
    }
    return {TextRun{text, std::nullopt, bold}};
}

void Text::Draw(UiPainter& painter, const Affine2D& toScreen, const UiRect& rect, float groupAlpha) {
    painter.DrawText(*this, toScreen, rect, groupAlpha);
}

}  // namespace eng::ui
