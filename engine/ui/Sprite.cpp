/*
 * Loads sprites by resource path in two stages. Load looks in a process-wide cache first, and on a
 * miss reads only the PNG header for the size and stores the new sprite. Surface decodes the
 * pixels through SDL_image the first time they are asked for and remembers the outcome. Failures
 * are remembered in both stages, so a bad file is logged once and not read again.
 */
#include "engine/ui/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/content/ContentDir.h"

namespace eng::ui {
namespace {
std::string& Root() {
    static std::string root = (ContentDir::Get() / "resources").string();
    return root;
}
// std::less<> lets find take a string_view without building a string. A null entry marks a path
// that failed to load.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> cache;
    return cache;
}

// The size from a PNG's signature and IHDR chunk; false (with the reason) when the file is not a PNG.
bool ReadPngSize(const std::string& file, int& width, int& height, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    // The 24 bytes are the 8 byte signature, the chunk length (4), the chunk type (4), the width
    // (4) and the height (4).
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() != static_cast<std::streamsize>(head.size()) || !std::equal(Signature, Signature + 8, head.begin()) ||
        std::string_view(reinterpret_cast<const char*>(head.data()) + 12, 4) != "IHDR") {
        error = "not a PNG file: " + file;
        return false;
    }
    // PNG stores numbers with the high byte first: 00 00 01 00 is 256.
    auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) | (std::uint32_t{head[at + 2]} << 8) |
               std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = bigEndian(16), h = bigEndian(20);
    constexpr std::uint32_t MaxSide = 16384;
    // Checked while still unsigned, so the casts to int below cannot overflow.
    if (w == 0 || h == 0 || w > MaxSide || h > MaxSide) {
        error = "bad PNG size " + std::to_string(w) + " x " + std::to_string(h) + ": " + file;
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The file's pixels as RGBA; nullptr with the reason.
SDL_Surface* DecodeRgba(const std::string& file, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The loaded surface is freed before the result is checked, so neither outcome leaks it.
    SDL_FreeSurface(loaded);
    if (!rgba) error = SDL_GetError();
    return rgba;
}
}  // namespace

Sprite::~Sprite() {
    if (_surface) SDL_FreeSurface(_surface);
}

// Affects later loads only: paths already cached, failed ones included, keep their result.
void Sprite::SetResourceRoot(std::string root) { Root() = std::move(root); }

SDL_Surface* Sprite::Surface() const {
    if (_decoded) return _surface;
    // Set before decoding, so that a failure also counts as done and is not tried or logged again.
    _decoded = true;
    std::string error;
    _surface = DecodeRgba(_file, error);
    if (!_surface) Log::Error("cannot decode sprite " + _path + ": " + error);
    return _surface;
}

// Works on a temporary surface and leaves the cache alone.
bool Sprite::Decodes(const std::string& file, std::string& error) {
    SDL_Surface* surface = DecodeRgba(file, error);
    if (surface) SDL_FreeSurface(surface);
    return surface != nullptr;
}

Sprite* Sprite::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();
    const std::string file = Root() + "/" + std::string(resourcePath) + ".png";
    int width = 0, height = 0;
    std::string error;
    if (!ReadPngSize(file, width, height, error)) {
        Log::Error("cannot load sprite " + std::string(resourcePath) + ": " + error);
        cache.emplace(std::string(resourcePath), nullptr);  // reported once
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Sprite> sprite(new Sprite());
    sprite->_path = std::string(resourcePath);
    sprite->_file = file;
    sprite->_width = width;
    sprite->_height = height;
    // Taken before the move below. The cache keeps ownership, so callers must not delete the
    // sprite.
    Sprite* raw = sprite.get();
    cache.emplace(std::string(resourcePath), std::move(sprite));
    return raw;
}

}  // namespace eng::ui
