#pragma once
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::gfx {

// The picture of one particle: a white disc whose opacity falls linearly from the centre to
// RimOpacity at the edge, drawn tinted as one quad (a run of quads is one geometry call, and in the
// software renderer each is a scaled blit). The texture belongs to one renderer: asked with another,
// the old one is forgotten without freeing (its renderer frees it, and may be gone).
class ParticleDot {
public:
    static constexpr int Size = 32;
    static constexpr float RimOpacity = 0.15f;

    ParticleDot() = default;
    ParticleDot(const ParticleDot&) = delete;
    ParticleDot& operator=(const ParticleDot&) = delete;
    ~ParticleDot() = default;  // the texture dies with its renderer; see Release

    // nullptr when the texture cannot be made.
    SDL_Texture* Get(SDL_Renderer* renderer);
    void Release();

    // Size × Size RGBA pixels of the disc.
    static void Paint(std::vector<std::uint8_t>& rgba);

private:
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
};

}  // namespace eng::gfx
