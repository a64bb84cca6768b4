#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::gfx {

// White text rasterised once per text, size and weight, then drawn tinted (vertex colours or colour
// modulation) for as long as it keeps being drawn. Textures belong to one renderer: asked with another,
// the cache forgets the old ones without freeing them (their renderer frees them, and may be gone).
class TextTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    TextTextures() = default;
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;
    ~TextTextures() = default;  // textures die with their renderer; see Release

    // nullptr for empty text or without a font (a missing bold face falls back to the regular one).
    const Entry* Get(SDL_Renderer* renderer, const std::string& text, int pixelSize, bool bold);
    // Frees the textures not asked for in the last KeepFrames frames; call after drawing.
    void EndFrame();
    // Frees every texture now; the renderer must still be alive.
    void Release();
    std::size_t Count() const { return _entries.size(); }

    static constexpr std::uint64_t KeepFrames = 120;

private:
    SDL_Renderer* _renderer = nullptr;
    std::unordered_map<std::string, Entry> _entries;
    std::string _key;
    std::uint64_t _frame = 0;
};

}  // namespace eng::gfx
