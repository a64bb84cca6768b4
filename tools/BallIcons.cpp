// Draws the shop icon of every ball style of the catalogue from its look into
// content/resources/Sprites/Balls/<style name>.png. Run it again after changing a look.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "app/ComponentRegistration.h"
#include "engine/core/TypeRegistry.h"
#include "engine/content/Resources.h"
#include "game/balls/BallStyleIcon.h"
#include "game/balls/SmallBallStyle.h"

int main() {
    // Done before the first LoadAsset, so that the types are registered when styles are read.
    game::RegisterAllComponents(eng::TypeRegistry::Global());
    constexpr int Size = 128;
    const std::filesystem::path styles = std::filesystem::path(LASSODROP_CONTENT_DIR) / "resources" / "Styles" / "Balls";
    const std::filesystem::path out = std::filesystem::path(LASSODROP_CONTENT_DIR) / "resources" / "Sprites" / "Balls";
    std::filesystem::create_directories(out);
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(styles)) {
        // The stem serves as asset name and icon name: an entry red.json would load
        // "Styles/Balls/red" and write red.png. An entry that does not load as a style ends the
        // run, and icons already written stay.
        const std::string name = entry.path().stem().string();
        const auto* style = eng::Resources::LoadAsset<game::SmallBallStyle>("Styles/Balls/" + name);
        if (!style) {
            std::fprintf(stderr, "style %s does not load\n", name.c_str());
            return 1;
        }
        std::vector<std::uint8_t> rgba;
        game::BallStyleIcon::Paint(*style, Size, rgba);
        // The surface borrows the pixels of rgba, which must outlive it and hold 128 rows of 512
        // bytes, 65536 in all. RGBA32 means that byte order on any platform.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), Size, Size, 32, Size * 4, SDL_PIXELFORMAT_RGBA32);
        const std::string file = (out / (name + ".png")).string();
        if (!surface || IMG_SavePNG(surface, file.c_str()) != 0) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        // Frees the surface alone; the pixels still belong to the vector.
        SDL_FreeSurface(surface);
        ++written;
    }
    std::printf("%d icons\n", written);
    return 0;
}
