#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/FileResourceRef.h"
#include "engine/core/Object.h"

struct SDL_Surface;

namespace eng::ui {

// A picture for UI images, loaded by resource path: "Sprites/Star" is content/resources/Sprites/Star.png.
// Loading reads the PNG's header (its size); the pixels are decoded on first use and kept for the run,
// so pictures that are never drawn (headless runs, screens not yet shown) cost no decoding.
class Sprite : public Object {
public:
    ~Sprite() override;

    const std::string& ResourcePath() const { return _path; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Decoded pixels (RGBA), for making textures; nullptr (logged once) when the file does not decode.
    SDL_Surface* Surface() const;

    // Cached per path. A missing file or one that is not a PNG logs an error and gives nullptr.
    static Sprite* Load(std::string_view resourcePath);
    // Where resource files are looked up (default: the project's content/resources).
    static void SetResourceRoot(std::string root);
    // Decodes a PNG file completely; false with the reason when it does not decode.
    static bool Decodes(const std::string& file, std::string& error);

private:
    Sprite() = default;
    std::string _path;
    std::string _file;
    int _width = 0, _height = 0;
    mutable SDL_Surface* _surface = nullptr;
    mutable bool _decoded = false;
};

}  // namespace eng::ui

namespace eng {
namespace ui {
inline Sprite* LoadSpriteResource(std::string_view resourcePath) { return Sprite::Load(resourcePath); }
}  // namespace ui
template <>
struct FieldTraits<Ref<ui::Sprite>> : FileResourceRefTraits<ui::Sprite, &ui::LoadSpriteResource> {};
}  // namespace eng
