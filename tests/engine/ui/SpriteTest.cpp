#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>

#include "BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/prefs/TempFolder.h"

using eng::ui::Sprite;

namespace {

// The first 24 bytes of a PNG of the given size: signature and IHDR header, no pixels after it.
std::string PngHead(unsigned char width, unsigned char height) {
    const unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0,    0,   0,   width, 0,  0,    0,    height};
    return std::string(reinterpret_cast<const char*>(head), sizeof head);
}

// Sprites read only their size when loaded and decode their pixels on first use.
TEST(Sprite, LoadingReadsTheSizeAndThePixelsAreDecodedOnFirstUse) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Sprites");
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(png, (folder.Path() / "Sprites" / "Good.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    std::ofstream(folder.Path() / "Sprites" / "Truncated.png", std::ios::binary) << PngHead(4, 5) << "garbage";
    std::ofstream(folder.Path() / "Sprites" / "Text.png", std::ios::binary) << "not a picture at all, just text";
    Sprite::SetResourceRoot(folder.Path().string());

    eng::LogCapture log;
    Sprite* good = Sprite::Load("Sprites/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->Width(), 3);
    EXPECT_EQ(good->Height(), 2);
    ASSERT_NE(good->Surface(), nullptr);
    EXPECT_EQ(good->Surface()->w, 3);
    EXPECT_EQ(good->Surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));

    // A good header with broken pixels loads with its size; its first use reports it once and gives nothing.
    Sprite* truncated = Sprite::Load("Sprites/Truncated");
    ASSERT_NE(truncated, nullptr);
    EXPECT_EQ(truncated->Width(), 4);
    EXPECT_EQ(truncated->Height(), 5);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(truncated->Surface(), nullptr);
    EXPECT_EQ(truncated->Surface(), nullptr);
    EXPECT_EQ(log.CountContaining("cannot decode sprite Sprites/Truncated"), 1);
    std::string error;
    EXPECT_FALSE(Sprite::Decodes((folder.Path() / "Sprites" / "Truncated.png").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(Sprite::Decodes((folder.Path() / "Sprites" / "Good.png").string(), error));

    // A file that is not a PNG, or none at all, does not load.
    EXPECT_EQ(Sprite::Load("Sprites/Text"), nullptr);
    EXPECT_EQ(log.CountContaining("cannot load sprite Sprites/Text: not a PNG file"), 1);
    EXPECT_EQ(Sprite::Load("Sprites/Missing"), nullptr);
    EXPECT_EQ(log.CountContaining("cannot load sprite Sprites/Missing"), 1);
    Sprite::SetResourceRoot(std::string(LASSODROP_CONTENT_DIR) + "/resources");
}

}  // namespace
