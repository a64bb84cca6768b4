#include "engine/ui/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/content/ContentDir.h"

namespace eng::ui {
namespace {
std::string& Root() {
    static std::string root = (ContentDir::Get() / "resources").string();
    return root;
}
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> cache;
    return cache;
}
}  // namespace

Sprite::~Sprite() {
    if (_surface) SDL_FreeSurface(_surface);
}

void Sprite::SetResourceRoot(std::string root) { Root() = std::move(root); }

Sprite* Sprite::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();
    const std::string file = Root() + "/" + std::string(resourcePath) + ".png";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Error("cannot load sprite " + std::string(resourcePath) + ": " + IMG_GetError());
        cache.emplace(std::string(resourcePath), nullptr);  // reported once
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("cannot convert sprite " + std::string(resourcePath) + ": " + SDL_GetError());
        cache.emplace(std::string(resourcePath), nullptr);
        return nullptr;
    }
    std::unique_ptr<Sprite> sprite(new Sprite());
    sprite->_path = std::string(resourcePath);
    sprite->_width = rgba->w;
    sprite->_height = rgba->h;
    sprite->_surface = rgba;
    Sprite* raw = sprite.get();
    cache.emplace(std::string(resourcePath), std::move(sprite));
    return raw;
}

}  // namespace eng::ui
