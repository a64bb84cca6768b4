/*
 * Draws UI shapes, sprites and text through an SDL renderer. Between Begin and End, the draw calls
 * map element rectangles (y up) to screen pixels (y down) with an affine map and send triangles or
 * filled rectangles to SDL. Sprite textures are cached by instance id and stamped with the frame
 * counter that Begin advances, so End can free those long unused. Text layouts are cached in the
 * Text itself and glyph textures in a shared helper. ReleaseTextures has to run while the renderer
 * still exists.
 */
#include "engine/ui/UiPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FillTexture.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextTextures.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

// Counted in Begin calls, about two seconds at 60 frames a second.
constexpr std::uint64_t UnusedFramesBeforeFree = 120;

struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
};

// Clamped before scaling, so 1.5 gives 255 instead of wrapping round; 0.5 gives 128.
SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

float AxisLength(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

struct UiPainter::Impl {
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;
    std::uint64_t frame = 0;
    std::map<std::uint64_t, CachedTexture> sprites;
    gfx::TextTextures texts;
    gfx::FillTexture fill;
    // Kept between calls to reuse their memory; whoever uses them clears them first.
    std::vector<SDL_Vertex> scratchVertices;
    std::vector<int> scratchIndices;
    int layouts = 0;

    static SDL_FPoint ToPixels(Vec2 screen) { return {screen.x, screen.y}; }

    void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
        if (!texture) texture = fill.Get(renderer);  // blended vertex colours: see FillTexture
        SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    }

    void Quad(const Affine2D& m, const UiRect& r, SDL_Texture* texture, Color color) {
        const SDL_Color c = ToSdl(color);
        // Element space has y up but texture rows run downwards, so the top-left corner (min x,
        // max y) takes uv 0,0.
        const Vec2 corners[4] = {{r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}, r.min};  // tl tr br bl
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        std::vector<SDL_Vertex> v(4);
        for (int i = 0; i < 4; ++i) v[i] = {ToPixels(m.Apply(corners[i])), c, uv[i]};
        Geometry(texture, v, {0, 1, 2, 0, 2, 3});
    }


    // A rounded rectangle under a map that neither rotates nor shears: solid rectangles on whole pixels
    // for the straight parts (the software renderer's fast fill) and one small fan per corner. False for
    // other maps.
    bool AlignedRoundedRect(const Affine2D& m, const UiRect& r, float radius, Color color) {
        // b and c are the terms that mix x and y. When both are near zero the sides stay parallel
        // to the screen axes.
        if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;
        const Vec2 p0 = m.Apply(r.min), p1 = m.Apply(r.max);
        // The map may flip an axis, usually y, so the mapped corners are sorted again.
        const float left = std::min(p0.x, p1.x), right = std::max(p0.x, p1.x);
        const float top = std::min(p0.y, p1.y), bottom = std::max(p0.y, p1.y);
        const float rx = radius * std::fabs(m.a), ry = radius * std::fabs(m.d);
        auto px = [](float v) { return static_cast<int>(std::lround(v)); };
        // Edges are rounded, not widths, so neighbouring parts share the same pixel edge. A gap
        // would show as a line, and an overlap would blend a translucent colour twice. With left
        // 10.4 and rx 8, x0 is 10 and x1 is 18.
        const int x0 = px(left), x1 = px(left + rx), x2 = px(right - rx), x3 = px(right);
        const int y0 = px(top), y1 = px(top + ry), y2 = px(bottom - ry), y3 = px(bottom);
        // Nothing covers a whole pixel. True still means handled, so the caller does not draw it
        // another way.
        if (x3 <= x0 || y3 <= y0) return true;
        const SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_Rect rects[3];
        int count = 0;
        // A centre column of full height, then the left and right strips between the corners.
        // Without a radius the strips have no width and are left out.
        for (const SDL_Rect& part : {SDL_Rect{x1, y0, x2 - x1, y3 - y0}, SDL_Rect{x0, y1, x1 - x0, y2 - y1},
                                     SDL_Rect{x2, y1, x3 - x2, y2 - y1}})
            if (part.w > 0 && part.h > 0) rects[count++] = part;
        SDL_RenderFillRects(renderer, rects, count);
        if (x1 == x0 && y1 == y0) return true;
        // Each corner: centre, then its quarter arc (screen y points down).
        constexpr int Steps = 6;
        struct Corner {
            int cx, cy, rx, ry;
            float from;  // degrees
        };
        // The radii come from the rounded edges, so each arc meets the rectangles exactly. With y
        // down, 180 to 270 degrees runs from the left to the top, which is the top-left corner.
        const Corner corners[4] = {{x1, y1, x1 - x0, y1 - y0, 180}, {x2, y1, x3 - x2, y1 - y0, 270},
                                   {x2, y2, x3 - x2, y3 - y2, 0}, {x1, y2, x1 - x0, y3 - y2, 90}};
        std::vector<SDL_Vertex>& v = scratchVertices;
        std::vector<int>& idx = scratchIndices;
        v.clear();
        idx.clear();
        for (const Corner& k : corners) {
            const int base = static_cast<int>(v.size());
            v.push_back({{static_cast<float>(k.cx), static_cast<float>(k.cy)}, c, {0, 0}});
            for (int s = 0; s <= Steps; ++s) {
                const float a = (k.from + 90.f * static_cast<float>(s) / Steps) * Deg2Rad;
                v.push_back({{static_cast<float>(k.cx) + std::cos(a) * static_cast<float>(k.rx),
                              static_cast<float>(k.cy) + std::sin(a) * static_cast<float>(k.ry)},
                             c,
                             {0, 0}});
                // Point s sits at base + s + 1, so this joins the centre with the previous point
                // and the current one: 7 points, 6 triangles per corner.
                if (s > 0) idx.insert(idx.end(), {base, base + s, base + s + 1});
            }
        }
        Geometry(nullptr, v, idx);
        return true;
    }

    template <class Map>
    void Sweep(Map& m) {
        for (auto it = m.begin(); it != m.end();) {
            // An entry last used in frame 100 survives frame 220 and is freed in frame 221.
            if (frame - it->second.lastUsed > UnusedFramesBeforeFree) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = m.erase(it);
            } else {
                ++it;
            }
        }
    }

    template <class Map>
    static void Destroy(Map& m) {
        for (auto& [k, t] : m)
            if (t.texture) SDL_DestroyTexture(t.texture);
        m.clear();
    }

    // The shared font cache reports a missing font once.
    static TTF_Font* Font(int pixelSize, bool bold) {
        TTF_Font* f = gfx::Fonts::Get(pixelSize, bold);
        return f || !bold ? f : gfx::Fonts::Get(pixelSize, false);
    }

};

UiPainter::UiPainter() : _impl(std::make_unique<Impl>()) {}
UiPainter::~UiPainter() = default;  // textures die with their renderer; see ReleaseTextures

void UiPainter::Begin(SDL_Renderer* renderer, int width, int height) {
    if (renderer != _impl->renderer) {
        // Another renderer: the old textures belonged to the old one.
        _impl->sprites.clear();
    }
    _impl->renderer = renderer;
    _impl->width = width;
    _impl->height = height;
    // Serves as the clock for lastUsed, so Begin must run once per frame.
    ++_impl->frame;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void UiPainter::End() {
    // Runs after the drawing, when everything drawn this frame already carries the current frame
    // number.
    _impl->Sweep(_impl->sprites);
    _impl->texts.EndFrame();
}

// SDL destroys a renderer's textures along with it, so calling this after the renderer is gone
// would free them twice.
void UiPainter::ReleaseTextures() {
    Impl::Destroy(_impl->sprites);
    _impl->texts.Release();
    _impl->fill.Release();
}

// Each three points form one triangle, with a colour per point. Leftover points are ignored: 8
// points give 6 indices. Lists of different lengths draw nothing.
void UiPainter::FillTriangles(const std::vector<Vec2>& screen, const std::vector<Color>& colors) {
    if (!_impl->renderer || screen.empty() || colors.size() != screen.size()) return;
    std::vector<SDL_Vertex> v(screen.size());
    std::vector<int> idx(screen.size() - screen.size() % 3);
    for (std::size_t i = 0; i < screen.size(); ++i) v[i] = {Impl::ToPixels(screen[i]), ToSdl(colors[i]), {0, 0}};
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    _impl->Geometry(nullptr, v, idx);
}

void UiPainter::FillRoundedRect(const Affine2D& m, const UiRect& r, float radius, Color color) {
    if (!_impl->renderer) return;
    // At most half the shorter side, so corners cannot overlap: a 100 by 20 rectangle with radius
    // 15 gets 10.
    radius = std::min({radius, r.Width() * 0.5f, r.Height() * 0.5f});
    // Only a rotated or sheared map goes on to the triangle versions below.
    if (_impl->AlignedRoundedRect(m, r, std::max(radius, 0.f), color)) return;
    if (radius <= 0.01f) {
        _impl->Quad(m, r, nullptr, color);
        return;
    }
    const SDL_Color c = ToSdl(color);
    constexpr int Steps = 6;
    std::vector<SDL_Vertex> v;
    v.push_back({_impl->ToPixels(m.Apply(r.Center())), c, {0, 0}});
    // The order has to match the angles below: with y up, corner 0 covers 0 to 90 degrees and is
    // the top right, and the rest follow anticlockwise. Another order would make the outline cross
    // itself.
    const Vec2 centres[4] = {{r.max.x - radius, r.max.y - radius},
                             {r.min.x + radius, r.max.y - radius},
                             {r.min.x + radius, r.min.y + radius},
                             {r.max.x - radius, r.min.y + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= Steps; ++s) {
            float a = (90.f * static_cast<float>(corner) + 90.f * static_cast<float>(s) / Steps) * Deg2Rad;
            Vec2 p = centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius;
            v.push_back({_impl->ToPixels(m.Apply(p)), c, {0, 0}});
        }
    std::vector<int> idx;
    const int n = static_cast<int>(v.size()) - 1;
    // A fan around vertex 0. The 28 rim points are numbered from 1, and the modulo closes the ring
    // by joining 28 to 1. The straight sides arise between the end of one arc and the start of the
    // next.
    for (int i = 0; i < n; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        idx.push_back(1 + (i + 1) % n);
    }
    _impl->Geometry(nullptr, v, idx);
}

void UiPainter::DrawSprite(const Affine2D& m, const UiRect& r, Sprite& sprite, Color color) {
    if (!_impl->renderer || !sprite.Surface()) return;
    auto& entry = _impl->sprites[sprite.InstanceId()];
    // If creation fails the entry stays without a texture, so the next draw tries again.
    if (!entry.texture) {
        entry.texture = SDL_CreateTextureFromSurface(_impl->renderer, sprite.Surface());
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = sprite.Width();
        entry.height = sprite.Height();
    }
    entry.lastUsed = _impl->frame;
    if (entry.texture) _impl->Quad(m, r, entry.texture, color);
}

// Lays the text out in pixels when its cache is stale, then draws one textured quad per segment.
// Sizes are divided by sx and sy to get element units, because Quad applies the map and scales
// them up again.
void UiPainter::DrawText(Text& text, const Affine2D& m, const UiRect& rect, float groupAlpha) {
    if (!_impl->renderer || text.text.empty()) return;
    const float sx = AxisLength(m.a, m.b), sy = AxisLength(m.c, m.d);
    // Both scales are divisors further down, and a collapsed element has nothing to show.
    if (sx < 1e-6f || sy < 1e-6f) return;
    // Glyphs are rendered at their final size to stay sharp: fontSize 36 at scale 0.5 uses an 18
    // pixel font.
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * sy));
    if (pixelSize < 1) return;
    TTF_Font* regular = Impl::Font(pixelSize, false);
    if (!regular) return;

    Text::LayoutCache& cache = text.Cache();
    // Zero turns wrapping off in LayoutText. A 200 unit wide rectangle at scale 0.5 wraps at 100
    // pixels.
    const float maxWidth = text.wrap ? rect.Width() * sx : 0.f;
    // The half pixel tolerance keeps tiny width changes from forcing a new layout. Alignment, line
    // spacing and the component's colour are absent because they are applied at each draw.
    if (!text.LayoutValid() || cache.text != text.text || cache.pixelSize != pixelSize ||
        std::fabs(cache.maxWidth - maxWidth) > 0.5f || cache.bold != text.bold || cache.rich != text.richText) {
        cache.text = text.text;
        cache.pixelSize = pixelSize;
        cache.maxWidth = maxWidth;
        cache.bold = text.bold;
        cache.rich = text.richText;
        cache.lineHeight = static_cast<float>(TTF_FontLineSkip(regular));
        cache.lines = LayoutText(text.Runs(), maxWidth, [&](std::string_view s, bool bold) {
            int w = 0, h = 0;
            TTF_Font* f = Impl::Font(pixelSize, bold);
            // SDL_ttf needs a terminated string, which a string_view does not guarantee, hence the
            // copy.
            if (f) TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h);
            return static_cast<float>(w);
        });
        text.SetLayoutValid();
        ++_impl->layouts;
    }

    const float lineHeight = cache.lineHeight * text.lineSpacing / sy;  // element units
    const float total = lineHeight * static_cast<float>(cache.lines.LineCount());
    const int align = static_cast<int>(text.alignment);
    // Relies on the enum listing its values row by row in threes: MiddleRight is 5, so column 2
    // and row 1. Reordering TextAlignment would break this.
    const int column = align % 3, row = align / 3;
    // The top edge of the first line, with y up; lower alignment therefore starts a full text
    // height above the bottom edge.
    const float top = row == 0 ? rect.max.y : (row == 1 ? rect.Center().y + total * 0.5f : rect.min.y + total);
    const Color base = text.EffectiveColor(groupAlpha);
    const Color tint = text.Tint();

    for (const TextSegment& seg : cache.lines.segments) {
        if (seg.text.empty()) continue;
        const float lineWidth = cache.lines.lineWidths[static_cast<std::size_t>(seg.line)] / sx;
        // Aligned per line with that line's own width, so lines of different length are centred
        // separately.
        const float left = column == 0 ? rect.min.x
                                       : (column == 1 ? rect.Center().x - lineWidth * 0.5f : rect.max.x - lineWidth);
        const gfx::TextTextures::Entry* t = _impl->texts.Get(_impl->renderer, seg.text, pixelSize, seg.bold);
        if (!t) continue;
        const float x0 = left + seg.x / sx;
        const float y1 = top - lineHeight * static_cast<float>(seg.line);
        const UiRect quad{{x0, y1 - static_cast<float>(t->height) / sy}, {x0 + static_cast<float>(t->width) / sx, y1}};
        Color c = base;
        // A tag's colour replaces the component's own but still takes the tint, and its alpha is
        // multiplied by the base alpha so that tagged text fades along with the rest.
        if (seg.color)
            c = {seg.color->r * tint.r, seg.color->g * tint.g, seg.color->b * tint.b, seg.color->a * base.a};
        _impl->Quad(m, quad, t->texture, c);
    }
}

// Counts layouts since construction; a number that stays the same over a frame means the cached
// layouts were reused.
int UiPainter::TextLayoutCount() const { return _impl->layouts; }
int UiPainter::TextTextureCount() const { return static_cast<int>(_impl->texts.Count()); }

}  // namespace eng::ui
