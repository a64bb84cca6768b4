#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::gfx {

// A 1 × 1 white texture for blended triangles that have only vertex colours. SDL's software renderer
// blends an untextured triangle through a temporary surface the size of its bounding box (an allocation,
// a clear and a blend of the whole box for every triangle); a textured one is blended in place, pixel by
// pixel inside the triangle. Tinted white gives the same colours. Other renderers keep untextured
// triangles (nullptr). The texture belongs to one renderer: asked with another, the old one is forgotten
// without freeing (its renderer frees it, and may be gone).
class FillTexture {
public:
    FillTexture() = default;
    FillTexture(const FillTexture&) = delete;
    FillTexture& operator=(const FillTexture&) = delete;
    ~FillTexture() = default;  // the texture dies with its renderer; see Release

    // The texture to draw blended vertex-coloured triangles with on this renderer, or nullptr.
    SDL_Texture* Get(SDL_Renderer* renderer);
    // Frees the texture now; the renderer must still be alive.
    void Release();

private:
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
};

}  // namespace eng::gfx
