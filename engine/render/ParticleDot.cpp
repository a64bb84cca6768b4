/*
 * Computes the disc in memory, uploads it once per renderer and hands out the stored texture
 * afterwards. A failed creation is remembered too: the same renderer gets nullptr until Release()
 * or a call with another one.
 */
#include "engine/render/ParticleDot.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng::gfx {

void ParticleDot::Paint(std::vector<std::uint8_t>& rgba) {
    rgba.assign(static_cast<std::size_t>(Size * Size * 4), 255);
    constexpr float Radius = Size * 0.5f;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Measured from pixel centres, which keeps the disc symmetrical: x = 15 gives -0.5 /
            // 16 and x = 16 gives +0.5 / 16.
            const float dx = (static_cast<float>(x) + 0.5f - Radius) / Radius;
            const float dy = (static_cast<float>(y) + 0.5f - Radius) / Radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Halfway out, d = 0.5 gives 1 - 0.85 * 0.5 = 0.575, stored as 147.
            const float a = d <= 1 ? 1 - (1 - RimOpacity) * d : 0;
            rgba[static_cast<std::size_t>((y * Size + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
}

SDL_Texture* ParticleDot::Get(SDL_Renderer* renderer) {
    if (renderer == _renderer) return _texture;
    _renderer = renderer;
    _texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, Size, Size) : nullptr;
    if (!_texture) return nullptr;
    std::vector<std::uint8_t> rgba;
    Paint(rgba);
    SDL_UpdateTexture(_texture, nullptr, rgba.data(), Size * 4);
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    return _texture;
}

void ParticleDot::Release() {
    // Needs the renderer still alive, since destroying a renderer frees its textures.
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _renderer = nullptr;
}

}  // namespace eng::gfx
