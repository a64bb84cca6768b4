#pragma once
#include <string>

#include "engine/content/FieldTraits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng::ui {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Text in the rectangle, drawn with the shared TrueType fonts. With richText the colour and bold tags
// of ParseRichText apply; untagged runs use the colour. Lines wrap at the rectangle's width when wrap is
// on. Rendered glyph textures are cached and remade only when the text, the size or the width change.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1;

    Text() { raycastTarget = false; }

    template <class B>
    static void Describe(B& b) {
        Graphic::Describe(b);
        b.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("richText", &Text::richText)
            .Field("bold", &Text::bold)
            .Field("wrap", &Text::wrap)
            .Field("lineSpacing", &Text::lineSpacing);
    }

    void SetText(std::string value) { text = std::move(value); }
    // Drops the cached layout so the next draw lays the text out again.
    void ForceRebuild() { _layoutValid = false; }
    // The runs the text is drawn with (the whole text as one run without rich text).
    std::vector<TextRun> Runs() const;

    void Draw(UiPainter& painter, const Affine2D& toScreen, const UiRect& rect, float groupAlpha) override;

    // Layout cache, kept by the painter.
    struct LayoutCache {
        std::string text;
        int pixelSize = 0;
        float maxWidth = 0;
        bool bold = false, rich = false;
        float lineHeight = 0;
        TextLines lines;
    };
    LayoutCache& Cache() { return _cache; }
    bool LayoutValid() const { return _layoutValid; }
    void SetLayoutValid() { _layoutValid = true; }

private:
    LayoutCache _cache;
    bool _layoutValid = false;
};

}  // namespace eng::ui

LASSODROP_ENUM_NAMES(eng::ui::TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                     "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
