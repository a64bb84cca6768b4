#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
namespace eng::gfx {
class TextTextures;
}

namespace sdk {

// A rectangle in screen pixels (origin top-left, y down).
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    bool Contains(eng::Vec2 p) const {
        return !Empty() && p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    eng::Vec2 Centre() const { return {x + w / 2, y + h / 2}; }
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

enum class TextAlign { Left, Centre, Right };

// Flat shapes and text for the SDK's overlays, drawn straight into an SDL renderer. Text goes through the
// shared font cache; without a font the text is skipped (layout still works from estimated sizes). Given a
// text cache, each text is rasterised once while it keeps being drawn; without one, on every call.
class OverlayPainter {
public:
    explicit OverlayPainter(SDL_Renderer* renderer, eng::gfx::TextTextures* text = nullptr)
        : _renderer(renderer), _text(text) {}

    void FillScreen(Rgba color, int width, int height);
    void FillRect(const PixelRect& rect, Rgba color);
    // Top-to-bottom gradient.
    void FillRoundedRect(const PixelRect& rect, float radius, Rgba top, Rgba bottom);
    void FillRoundedRect(const PixelRect& rect, float radius, Rgba color) {
        FillRoundedRect(rect, radius, color, color);
    }
    // The shadow of an opaque rounded rectangle dropped `offset` pixels down: only the part that shows
    // below it is drawn.
    void DropShadow(const PixelRect& rect, float radius, float offset, Rgba color);
    void FillCircle(eng::Vec2 centre, float radius, Rgba color);
    // A ring from the top, clockwise, covering `fraction` of the circle (1 = closed ring).
    void Arc(eng::Vec2 centre, float radius, float thickness, float fraction, Rgba color);
    // A shape seen whole from `centre` (a star, a polygon), filled as a fan around its closed outline.
    void FillFan(eng::Vec2 centre, const std::vector<eng::Vec2>& outline, Rgba color);
    // A line of `thickness` pixels with square ends.
    void Line(eng::Vec2 from, eng::Vec2 to, float thickness, Rgba color);

    // One line of text; `y` is the top of the line. Returns the width drawn (0 without a font).
    float Text(const std::string& text, int pixelSize, bool bold, Rgba color, float x, float y,
               TextAlign align);
    // Text wrapped into lines of at most maxWidth, `lineHeight` pixels apart; returns the height used.
    float WrappedText(const std::string& text, int pixelSize, bool bold, Rgba color, const PixelRect& box,
                      float lineHeight, TextAlign align);

    // Measurements through the same fonts (estimates when no font can be opened).
    static float TextWidth(const std::string& text, int pixelSize, bool bold);
    static std::vector<std::string> Wrap(const std::string& text, int pixelSize, bool bold, float maxWidth);

private:
    void Geometry(const std::vector<eng::Vec2>& points, const std::vector<int>& indices,
                  const std::vector<Rgba>& colors);
    // Rows of solid rectangles from `top` to `bottom` colour (solid fills are the software renderer's fast path).
    void GradientBands(const PixelRect& rect, float fullTop, float fullHeight, Rgba top, Rgba bottom);

    SDL_Renderer* _renderer;
    eng::gfx::TextTextures* _text;
};

}  // namespace sdk
