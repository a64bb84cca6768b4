#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shading.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::gfx {

class Material;
class PropertyBlock;

// What a sprite shows: a lit sphere shaded with these inputs, seen by a camera with this rotation.
// Two renderers with equal looks share one texture.
struct SpriteLook {
    ShadingInputs shading;
    Quat view;  // the camera's rotation (the light is fixed in the world)

    static SpriteLook Of(const Material* material, const PropertyBlock* block, Quat view);
    bool operator==(const SpriteLook& o) const;
    std::size_t Hash() const;
};

// A cached picture: its texture and its size in pixels (square).
struct Sprite {
    SDL_Texture* texture = nullptr;
    int size = 0;
};

// Pictures rendered once per look and size, kept while they are used. Textures belong to one
// renderer: Release() frees them while it lives; asked with another renderer, the cache forgets the old
// ones (their renderer frees them). A look drawn at a new size (the window's scale changed, a ball
// grows) gets a new texture; those not used for a while are freed by EndFrame().
class SpriteCache {
public:
    SpriteCache() = default;
    ~SpriteCache() = default;  // textures die with their renderer; see Release
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sphere of `look` for a disc `diameter` pixels across (nullptr when no texture can be made).
    const Sprite* Sphere(SDL_Renderer* renderer, const SpriteLook& look, float diameter);
    void EndFrame();
    void Release();
    std::size_t Count() const { return _entries.size(); }

    // Texture side for a disc of this diameter: whole pixels up to 64, then steps of about 1/16.
    static int SizeFor(float diameter);
    // Straight-alpha RGBA bytes of the sphere, `size` × `size`, row by row, the edge antialiased.
    static void PaintSphere(const SpriteLook& look, int size, std::vector<std::uint8_t>& out);

    // Frames a sprite may go unused before it is freed.
    static constexpr std::uint64_t KeepFrames = 90;

private:
    struct Key {
        SpriteLook look;
        int size;
        bool operator==(const Key& o) const { return size == o.size && look == o.look; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return k.look.Hash() * 31u + static_cast<std::size_t>(k.size); }
    };
    struct Entry {
        Sprite sprite;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<Key, Entry, KeyHash> _entries;
    SDL_Renderer* _renderer = nullptr;
    std::vector<std::uint8_t> _pixels;
    std::uint64_t _frame = 0;
};

}  // namespace eng::gfx
