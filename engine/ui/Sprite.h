#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/FileResourceRef.h"
#include "engine/core/Object.h"

struct SDL_Surface;

namespace eng::ui {

// A picture for UI images, decoded from a PNG once and kept for the run. Loaded by resource path:
// "Sprites/Star" is content/resources/Sprites/Star.png.
class Sprite : public Object {
public:
    ~Sprite() override;

    const std::string& ResourcePath() const { return _path; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Decoded pixels (RGBA), for making textures.
    SDL_Surface* Surface() const { return _surface; }

    // Cached per path. A missing or broken file logs an error and gives nullptr.
    static Sprite* Load(std::string_view resourcePath);
    // Where resource files are looked up (default: the project's content/resources).
    static void SetResourceRoot(std::string root);

private:
    Sprite() = default;
    std::string _path;
    int _width = 0, _height = 0;
    SDL_Surface* _surface = nullptr;
};

}  // namespace eng::ui

namespace eng {
namespace ui {
inline Sprite* LoadSpriteResource(std::string_view resourcePath) { return Sprite::Load(resourcePath); }
}  // namespace ui
template <>
struct FieldTraits<Ref<ui::Sprite>> : FileResourceRefTraits<ui::Sprite, &ui::LoadSpriteResource> {};
}  // namespace eng
