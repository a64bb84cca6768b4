#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiRect.h"

struct SDL_Renderer;
struct _TTF_Font;

namespace eng::ui {

class Sprite;
class Text;

// The font for a pixel size and weight (the shared font cache); nullptr when none can be had.
using FontProvider = std::function<_TTF_Font*(int pixelSize, bool bold)>;

// Draws UI pieces with an SDL renderer; coordinates arrive as screen pixels.
// Keeps the textures it makes for sprites and text between frames; ones unused for a while are freed.
class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void SetFontProvider(FontProvider provider);
    const FontProvider& Fonts() const;

    void Begin(SDL_Renderer* renderer, int width, int height);
    void End();
    // Frees every texture; call before the renderer goes away.
    void ReleaseTextures();

    void FillRoundedRect(const Affine2D& toScreen, const UiRect& rect, float radius, Color color);
    void DrawSprite(const Affine2D& toScreen, const UiRect& rect, Sprite& sprite, Color color);
    void DrawText(Text& text, const Affine2D& toScreen, const UiRect& rect, float groupAlpha);

    // Texts laid out again since the painter was made (for tests of the cache).
    int TextLayoutCount() const;
    int TextTextureCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng::ui
