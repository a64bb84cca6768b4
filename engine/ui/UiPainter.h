#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiRect.h"

struct SDL_Renderer;

namespace eng::ui {

class Sprite;
class Text;

// Draws UI pieces with an SDL renderer; coordinates arrive as screen pixels. Text uses the shared fonts.
// Keeps the textures it makes for sprites and text between frames; ones unused for a while are freed.
class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Begin(SDL_Renderer* renderer, int width, int height);
    void End();
    // Frees every texture; call before the renderer goes away.
    void ReleaseTextures();

    void FillRoundedRect(const Affine2D& toScreen, const UiRect& rect, float radius, Color color);
    void DrawSprite(const Affine2D& toScreen, const UiRect& rect, Sprite& sprite, Color color);
    void DrawText(Text& text, const Affine2D& toScreen, const UiRect& rect, float groupAlpha);
    // Untextured triangles, three screen points and colours each, in the order given.
    void FillTriangles(const std::vector<Vec2>& screen, const std::vector<Color>& colors);

    // Texts laid out again since the painter was made (for tests of the cache).
    int TextLayoutCount() const;
    int TextTextureCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng::ui
