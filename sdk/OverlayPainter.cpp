/*
 * Draws filled shapes and text through an SDL renderer. Curved and slanted shapes become triangles
 * for Geometry, the straight middle of a rounded box becomes solid horizontal bands, and text
 * becomes white textures that are tinted when drawn. Blend mode and clip rectangle belong to the
 * renderer and outlast a call, so the shape methods leave blending on and DropShadow puts the clip
 * back as it found it. Wrapping measures with the same font lookup that drawing uses, so line
 * breaks match the drawn text.
 */
#include "sdk/OverlayPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/render/TextTextures.h"

namespace sdk {
namespace {

SDL_Color ToSdl(Rgba c) {
    return {c.r, c.g, c.b, c.a};
}

// Blends each channel, alpha included, and rounds to the nearest value: 0 to 255 at t = 0.5 gives
// 128. The callers clamp t to 0..1, which keeps the result within a byte.
Rgba Mix(Rgba a, Rgba b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Counts the bytes that do not continue a UTF-8 sequence (those not of the form 10xxxxxx), so a
// two-byte "é" counts once.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Segments per quarter circle, enough for a smooth edge at the radius.
int QuarterSegments(float radius) {
    // A radius of 30 gives 10 segments; below 12 it stays at 3, and from 48 up at 16.
    return std::clamp(static_cast<int>(radius / 3.f), 3, 16);
}

}  // namespace

// Draws indexed triangles, three indices each. When there are fewer colours than points the last
// colour serves the remaining points, so a single entry paints the whole shape; the list must not
// be empty.
void OverlayPainter::Geometry(const std::vector<eng::Vec2>& points, const std::vector<int>& indices,
                              const std::vector<Rgba>& colors) {
    std::vector<SDL_Vertex> vertices(points.size());
    bool opaque = true;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Rgba c = colors[std::min(i, colors.size() - 1)];
        opaque = opaque && c.a == 255;
        vertices[i] = {{points[i].x, points[i].y}, ToSdl(c), {0, 0}};
    }
    // Opaque shapes replace what is under them: no blending (much faster in the software renderer).
    SDL_SetRenderDrawBlendMode(_renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// Fills rect with a vertical gradient that is measured over a taller shape, given by fullTop and
// fullHeight. This lets the middle of a rounded box continue the colours of its rounded ends.
// fullHeight must be above zero, as it is divided by.
void OverlayPainter::GradientBands(const PixelRect& rect, float fullTop, float fullHeight, Rgba top, Rgba bottom) {
    if (rect.Empty()) return;
    const bool opaque = top.a == 255 && bottom.a == 255;
    SDL_SetRenderDrawBlendMode(_renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const bool flat = top.r == bottom.r && top.g == bottom.g && top.b == bottom.b && top.a == bottom.a;
    // Bands are about 4 pixels high, so 100 pixels give 25 of them; a single colour needs only
    // one.
    const int bands = flat ? 1 : std::clamp(static_cast<int>(rect.h / 4), 1, 256);
    // Whole-pixel edges shared by neighbouring bands: every pixel whose centre is inside is filled once.
    const int x0 = static_cast<int>(std::lround(rect.x)), x1 = static_cast<int>(std::lround(rect.Right()));
    for (int i = 0; i < bands; ++i) {
        const float y0 = rect.y + rect.h * static_cast<float>(i) / static_cast<float>(bands);
        const float y1 = rect.y + rect.h * static_cast<float>(i + 1) / static_cast<float>(bands);
        const int top0 = static_cast<int>(std::lround(y0)), top1 = static_cast<int>(std::lround(y1));
        // A thin band can round to no rows at all: 10.1 to 10.4 becomes 10 to 10.
        if (top1 <= top0 || x1 <= x0) continue;
        // The colour is taken at the middle of the band: for the first 4 pixels of a shape 100
        // high, t is 0.02.
        const Rgba c = Mix(top, bottom, std::clamp(((y0 + y1) / 2 - fullTop) / fullHeight, 0.f, 1.f));
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_Rect r{x0, top0, x1 - x0, top1 - top0};
        SDL_RenderFillRect(_renderer, &r);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void OverlayPainter::FillScreen(Rgba color, int width, int height) {
    FillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, color);
}

void OverlayPainter::FillRect(const PixelRect& rect, Rgba color) {
    if (rect.Empty()) return;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(_renderer, &r);
}

void OverlayPainter::FillRoundedRect(const PixelRect& rect, float radius, Rgba top, Rgba bottom) {
    if (rect.Empty()) return;
    // Half the shorter side is the most a corner can take; a square with that radius becomes a
    // circle, which FillCircle relies on.
    radius = std::clamp(radius, 0.f, std::min(rect.w, rect.h) / 2);
    // The straight middle as solid bands; the rounded top and bottom as fans.
    GradientBands({rect.x, rect.y + radius, rect.w, rect.h - 2 * radius}, rect.y, rect.h, top, bottom);
    if (radius < 0.5f) return;
    const int segments = QuarterSegments(radius);
    for (bool upper : {true, false}) {
        const float cy = upper ? rect.y + radius : rect.Bottom() - radius;
        std::vector<eng::Vec2> points{{rect.Centre().x, cy}};
        // Each entry holds a corner's centre x and its start angle in degrees, the right corner
        // first. As y grows downwards, -90 points up and 90 down. The loop below takes the corners
        // in the order that keeps the outline running clockwise: left then right at the top, right
        // then left at the bottom.
        const float corners[2][2] = {{rect.Right() - radius, upper ? -90.f : 0.f},
                                     {rect.x + radius, upper ? 180.f : 90.f}};
        for (const auto& c : upper ? std::array{corners[1], corners[0]} : std::array{corners[0], corners[1]})
            for (int i = 0; i <= segments; ++i) {
                float a = (c[1] + 90.f * static_cast<float>(i) / static_cast<float>(segments)) * eng::Deg2Rad;
                points.push_back({c[0] + std::cos(a) * radius, cy + std::sin(a) * radius});
            }
        // The flat side on the whole-pixel edge where the bands begin or end: no row missed or drawn twice.
        const float edge = std::round(upper ? rect.y + radius : rect.Bottom() - radius);
        // These are the fan's centre and the two ends of its outline. With y = 10 and radius 4.4
        // they move from 14.4 to 14, the row where GradientBands starts.
        points[0].y = points[1].y = points.back().y = edge;
        std::vector<Rgba> colors;
        colors.reserve(points.size());
        for (const auto& p : points)
            colors.push_back(Mix(top, bottom, std::clamp((p.y - rect.y) / rect.h, 0.f, 1.f)));
        std::vector<int> indices;
        const int n = static_cast<int>(points.size()) - 1;
        // The fan is left open, since its flat side runs through the centre point. With 3 segments
        // there are 8 outline points and 7 triangles, from (0, 1, 2) to (0, 7, 8).
        for (int i = 0; i + 1 < n; ++i) indices.insert(indices.end(), {0, 1 + i, 2 + i});
        Geometry(points, indices, colors);
    }
}

// Draws the box again, moved down by offset, but clipped to a strip that starts where the lower
// corners begin. The strip overlaps the bottom of the box, so the box itself has to be drawn
// afterwards. For y = 100, height 50, radius 8 and offset 6 the strip starts at row 142 and is 15
// rows high.
void OverlayPainter::DropShadow(const PixelRect& rect, float radius, float offset, Rgba color) {
    if (rect.Empty() || offset <= 0) return;
    radius = std::clamp(radius, 0.f, std::min(rect.w, rect.h) / 2);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_Rect previous{};
    SDL_RenderGetClipRect(_renderer, &previous);
    const int top = static_cast<int>(std::floor(rect.Bottom() - radius));
    SDL_Rect below{static_cast<int>(std::floor(rect.x)), top, static_cast<int>(std::ceil(rect.w)) + 1,
                   static_cast<int>(std::ceil(rect.Bottom() + offset)) - top + 1};
    // Keeps the shadow inside a clip the caller has already set.
    if (clipped) SDL_IntersectRect(&below, &previous, &below);
    SDL_RenderSetClipRect(_renderer, &below);
    FillRoundedRect({rect.x, rect.y + offset, rect.w, rect.h}, radius, color);
    // Null is what switches clipping off again when none was set before.
    SDL_RenderSetClipRect(_renderer, clipped ? &previous : nullptr);
}

void OverlayPainter::FillCircle(eng::Vec2 centre, float radius, Rgba color) {
    if (radius <= 0) return;
    FillRoundedRect({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, radius, color);
}

// Draws part of a ring, clockwise from twelve o'clock; fraction 0.25 ends at three o'clock. A
// thickness of at least the radius brings the inner edge to the centre and gives a pie slice.
void OverlayPainter::Arc(eng::Vec2 centre, float radius, float thickness, float fraction, Rgba color) {
    fraction = std::clamp(fraction, 0.f, 1.f);
    if (fraction <= 0 || radius <= 0 || thickness <= 0) return;
    // A full ring of radius 30 has 40 segments and a quarter of it 10.
    const int segments = std::max(2, static_cast<int>(4 * QuarterSegments(radius) * fraction));
    const float inner = std::max(0.f, radius - thickness);
    std::vector<eng::Vec2> points;
    std::vector<int> indices;
    for (int i = 0; i <= segments; ++i) {
        float a =
            (-90.f + 360.f * fraction * static_cast<float>(i) / static_cast<float>(segments)) * eng::Deg2Rad;
        eng::Vec2 d{std::cos(a), std::sin(a)};
        points.push_back(centre + d * radius);
        points.push_back(centre + d * inner);
        if (i > 0) {
            // Outer points have even indices and inner points odd ones. From the second pair on,
            // two triangles join a pair to the one before: for i = 1 these are (0, 1, 2) and (1,
            // 3, 2).
            int k = 2 * i;
            indices.insert(indices.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    Geometry(points, indices, {color});
}

// Unlike the fans of a rounded box, this one closes: the modulo joins the last outline point to
// the first, so three points give (0, 1, 2), (0, 2, 3) and (0, 3, 1). The centre needs a straight
// view of the whole outline, or triangles spill outside it.
void OverlayPainter::FillFan(eng::Vec2 centre, const std::vector<eng::Vec2>& outline, Rgba color) {
    if (outline.size() < 2) return;
    std::vector<eng::Vec2> points{centre};
    points.insert(points.end(), outline.begin(), outline.end());
    std::vector<int> indices;
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    Geometry(points, indices, {color});
}

void OverlayPainter::Line(eng::Vec2 from, eng::Vec2 to, float thickness, Rgba color) {
    eng::Vec2 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0 || thickness <= 0) return;
    // Half the thickness is added at both ends too, so lines meeting at a corner overlap. From (0,
    // 0) to (10, 0) with thickness 2 the box covers x from -1 to 11 and y from -1 to 1.
    eng::Vec2 along = d / length * (thickness / 2);
    eng::Vec2 side{-along.y, along.x};
    from -= along;
    to += along;
    Geometry({from + side, to + side, to - side, from - side}, {0, 1, 2, 0, 2, 3}, {color});
}

// Returns the width drawn, or 0 when there is no text or no font. Depending on align, x is the
// left edge, the middle or the right edge; y is the top.
float OverlayPainter::Text(const std::string& text, int pixelSize, bool bold, Rgba color, float x, float y,
                           TextAlign align) {
    if (text.empty()) return 0;
    auto place = [&](SDL_Texture* texture, int w, int h) {
        // A texture keeps its tint between draws, so colour and alpha are set each time; a cached
        // text can then appear in different colours.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        const auto width = static_cast<float>(w);
        float left = align == TextAlign::Left ? x : align == TextAlign::Centre ? x - width / 2 : x - width;
        SDL_FRect dst{std::round(left), std::round(y), width, static_cast<float>(h)};
        SDL_RenderCopyF(_renderer, texture, nullptr, &dst);
        return width;
    };
    // A cached texture stays with the cache and is not destroyed here. Without a cache, the code
    // below makes a texture for this one draw and frees it.
    if (_text) {
        const eng::gfx::TextTextures::Entry* e = _text->Get(_renderer, text, std::max(6, pixelSize), bold);
        return e ? place(e->texture, e->width, e->height) : 0.f;
    }
    TTF_Font* font = eng::gfx::Fonts::Get(std::max(6, pixelSize), bold);
    if (!font) return 0;
    // Rendered in white, because the tint multiplies the texture's colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return 0;
    float width = static_cast<float>(surface->w);
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface)) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        width = place(texture, surface->w, surface->h);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
    return width;
}

// Returns the height of all lines together. The height of the box is not consulted, so long text
// runs on below it.
float OverlayPainter::WrappedText(const std::string& text, int pixelSize, bool bold, Rgba color,
                                  const PixelRect& box, float lineHeight, TextAlign align) {
    auto lines = Wrap(text, pixelSize, bold, box.w);
    float x = align == TextAlign::Left ? box.x : align == TextAlign::Centre ? box.x + box.w / 2 : box.Right();
    float y = box.y;
    for (const auto& line : lines) {
        Text(line, pixelSize, bold, color, x, y, align);
        y += lineHeight;
    }
    return lineHeight * static_cast<float>(lines.size());
}

float OverlayPainter::TextWidth(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return 0;
    if (TTF_Font* font = eng::gfx::Fonts::Get(std::max(6, pixelSize), bold)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    // With no font to measure by, the width is estimated per character: 10 regular characters at
    // size 20 give 112 pixels.
    return static_cast<float>(CodePoints(text)) * static_cast<float>(pixelSize) * (bold ? 0.62f : 0.56f);
}

// Fills each line with as many words as fit and starts a new one at each line break in the text.
// Runs of spaces shrink to one, and empty text gives no lines.
std::vector<std::string> OverlayPainter::Wrap(const std::string& text, int pixelSize, bool bold,
                                              float maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // After a trailing line break start equals the size, which substr still accepts and answers
    // with an empty string.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        std::size_t pos = 0;
        while (pos < paragraph.size()) {
            std::size_t space = paragraph.find(' ', pos);
            std::string word =
                paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            pos = space == std::string::npos ? paragraph.size() : space + 1;
            if (word.empty()) continue;
            std::string candidate = line.empty() ? word : line + " " + word;
            // A word wider than the box keeps a line of its own.
            if (!line.empty() && TextWidth(candidate, pixelSize, bold) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // An empty line is kept only when a line break ends it: "a\n\nb" gives three lines, while
        // "a\n" gives one.
        if (!line.empty() || end != std::string::npos) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace sdk
