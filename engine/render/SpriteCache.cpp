/*
 * Paints shaded spheres into textures and reuses them while the same look and pixel size keep
 * being asked for. Sphere rounds the diameter with SizeFor, finds or paints the entry for that key
 * and stamps it with the current frame. EndFrame advances the frame counter and destroys entries
 * unused for more than KeepFrames, so without that call nothing ages out.
 */
#include "engine/render/SpriteCache.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace eng::gfx {
namespace {
std::size_t Mix(std::size_t h, float v) {
    return h ^ (std::bit_cast<std::uint32_t>(v) + 0x9e3779b9u + (h << 6) + (h >> 2));
}
std::size_t Mix(std::size_t h, Color c) { return Mix(Mix(Mix(Mix(h, c.r), c.g), c.b), c.a); }
// Shade can return channels above 1, hence the clamp; adding 0.5 rounds, so 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(mathf::Clamp01(v) * 255.f + 0.5f); }
}  // namespace

SpriteLook SpriteLook::Of(const Material* material, const PropertyBlock* block, Quat view) {
    return {ShadingInputs::Resolve(material, block), view};
}

bool SpriteLook::operator==(const SpriteLook& o) const {
    const ShadingInputs& a = shading;
    const ShadingInputs& b = o.shading;
    return a.lit == b.lit && a.light == b.light && a.shadow == b.shadow && a.specular == b.specular &&
           a.glossiness == b.glossiness && a.toLight == b.toLight && a.pattern == b.pattern &&
           (a.pattern == 0 || (a.patternColor == b.patternColor && a.patternScale == b.patternScale)) && view == o.view;
}

std::size_t SpriteLook::Hash() const {
    std::size_t h = shading.lit ? 1 : 2;
    h = Mix(Mix(Mix(h, shading.light), shading.shadow), shading.specular);
    h = Mix(Mix(Mix(Mix(h, shading.glossiness), shading.toLight.x), shading.toLight.y), shading.toLight.z);
    // Equality ignores pattern colour and scale when there is no pattern, so the hash must skip
    // them too, or equal looks would hash differently.
    if (shading.pattern != 0) h = Mix(Mix(Mix(h, static_cast<float>(shading.pattern)), shading.patternColor), shading.patternScale);
    return Mix(Mix(Mix(Mix(h, view.x), view.y), view.z), view.w);
}

void SpriteCache::Release() {
    for (auto& [key, entry] : _entries)
        if (entry.sprite.texture) SDL_DestroyTexture(entry.sprite.texture);
    _entries.clear();
}

int SpriteCache::SizeFor(float diameter) {
    int d = static_cast<int>(std::ceil(std::max(diameter, 1.f)));
    if (d <= 64) return d;
    // Steps of about a sixteenth let a slowly growing sphere reuse pictures: 100 has step 6 and
    // becomes 102. The result is capped at 1024.
    int step = std::max(1, d / 16);
    return std::min((d + step - 1) / step * step, 1024);
}

void SpriteCache::PaintSphere(const SpriteLook& look, int size, std::vector<std::uint8_t>& out) {
    out.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    const float radius = static_cast<float>(size) * 0.5f;
    // One eye direction serves every pixel, so the picture does not depend on where the sphere
    // stands.
    const Vec3 toEye = look.view * Vec3{0, 0, -1};
    std::uint8_t* p = out.data();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x, p += 4) {
            // Camera space: x right, y up, the visible half facing the camera (-z).
            float u = (static_cast<float>(x) + 0.5f - radius) / radius;
            float v = (radius - static_cast<float>(y) - 0.5f) / radius;
            float r = std::sqrt(u * u + v * v);
            // Fades the rim over one pixel: 0.5 on the circle itself, 0 from half a pixel outside.
            float coverage = mathf::Clamp01((1 - r) * radius + 0.5f);
            if (coverage <= 0) continue;
            // Rim pixels centred just outside take the nearest point on the circle, which keeps
            // the normal at unit length.
            if (r > 1) {
                u /= r;
                v /= r;
            }
            float z = std::sqrt(std::max(0.f, 1 - u * u - v * v));
            Color c = Shade(look.shading, look.view * Vec3{u, v, -z}, toEye);
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            // Coverage goes into alpha only, because SDL_BLENDMODE_BLEND multiplies the colour by
            // alpha itself.
            p[3] = ToByte(c.a * coverage);
        }
}

const Sprite* SpriteCache::Sphere(SDL_Renderer* renderer, const SpriteLook& look, float diameter) {
    // Old entries are dropped without destroying their textures, which die with their renderer; if
    // that renderer lives on, Release has to run before the switch.
    if (renderer != _renderer) {
        _entries.clear();
        _renderer = renderer;
    }
    Key key{look, SizeFor(diameter)};
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        Entry entry;
        PaintSphere(look, key.size, _pixels);
        entry.sprite.size = key.size;
        entry.sprite.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, key.size, key.size);
        if (entry.sprite.texture) {
            SDL_UpdateTexture(entry.sprite.texture, nullptr, _pixels.data(), key.size * 4);
            SDL_SetTextureBlendMode(entry.sprite.texture, SDL_BLENDMODE_BLEND);
        }
        // A failed creation is stored too, so later calls return nullptr without painting again
        // until the entry ages out.
        it = _entries.emplace(key, entry).first;
    }
    it->second.lastUsed = _frame;
    // The pointer leads into the cache entry, so it must not be held past EndFrame or Release.
    return it->second.sprite.texture ? &it->second.sprite : nullptr;
}

void SpriteCache::EndFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.lastUsed > KeepFrames) {
            if (it->second.sprite.texture) SDL_DestroyTexture(it->second.sprite.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::gfx
