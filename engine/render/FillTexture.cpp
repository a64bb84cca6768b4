/*
 * Supplies a 1x1 white texture to software renderers and null to others, remembering the answer
 * for the last renderer asked about.
 */
#include "engine/render/FillTexture.h"

#include <SDL.h>

namespace eng::gfx {

SDL_Texture* FillTexture::Get(SDL_Renderer* renderer) {
    // A null answer is remembered too, so a failed creation is not retried until Release or a
    // different renderer.
    if (renderer == _renderer) return _texture;
    _renderer = renderer;
    _texture = nullptr;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    _texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!_texture) return nullptr;
    const Uint32 white = 0xFFFFFFFFu;
    SDL_UpdateTexture(_texture, nullptr, &white, sizeof white);
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    return _texture;
}

void FillTexture::Release() {
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _renderer = nullptr;
}

}  // namespace eng::gfx
