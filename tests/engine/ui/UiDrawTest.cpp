/*
 * Draws small canvases into an SDL surface in memory and checks single pixels for order, blending,
 * rounding, tint and depth. A test adds elements to the fixture's canvas, calls Draw, which clears
 * the target and runs the UI system over it, and then reads colours back through the renderer.
 * Layout is written in canvas units with y up, while pixels count from the top left, so H - 3 is
 * near the bottom.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshView.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "tests/engine/ui/ScreenRestore.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "BuildPaths.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace eng;
using namespace eng::ui;

namespace {

// A 108 x 234 software target: a tenth of the reference resolution, so 10 canvas units are 1 px.
class UiDrawTest : public ::testing::Test {
protected:
    UiDrawTest() {
        gfx::Screen::SetSize(W, H);
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        // The software renderer draws straight into the surface, so the surface has to outlive it.
        renderer = SDL_CreateSoftwareRenderer(surface);
        canvas.AddComponent<Canvas>();
    }
    ~UiDrawTest() override {
        // Resources made for the renderer go first, then the renderer, then the surface it draws
        // into, so that nothing is freed while something else still needs it.
        ui.ReleaseRenderResources();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Image& AddImage(const char* name, Vec2 anchor, Vec2 size, Color color, Entity* parent = nullptr) {
        Entity& e = engine.ActiveScene().CreateEntity(name, parent ? parent : &canvas);
        auto& rt = e.AddComponent<RectTransform>();
        // One value serves as both anchors and pivot, so {0, 0} sits flush in the bottom left
        // corner and {1, 1} in the top right.
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        rt.sizeDelta = size;
        auto& image = e.AddComponent<Image>();
        image.color = color;
        return image;
    }
    SDL_Color Pixel(int x, int y) {
        Uint32 value = 0;
        SDL_Rect r{x, y, 1, 1};
        // The format asked for is the surface's own, so its format can decode the value; the pitch
        // of 4 is one pixel.
        SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, &value, 4);
        SDL_Color c;
        SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    void Draw() {
        // Opaque black makes blends easy to predict: white at half alpha reads about 128.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        ui.Draw(renderer, W, H);
    }

    static constexpr int W = 108, H = 234;
    ScreenRestore restore;
    Engine engine;
    UiSystem ui;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Entity& canvas = engine.ActiveScene().CreateEntity("Canvas");
};

}  // namespace

TEST_F(UiDrawTest, AnchorsAtZeroAreAtTheBottomAndLaterSiblingsDrawOnTop) {
    AddImage("Red", {0, 0}, {200, 200}, {1, 0, 0, 1});
    AddImage("Blue", {0, 0}, {100, 100}, {0, 0, 1, 1});
    Draw();
    // Red covers 20 px from the corner and blue 10, so 3 px in lies in both and 15 px in only in
    // red.
    EXPECT_EQ(Pixel(3, H - 3).b, 255) << "the later sibling covers the first";
    EXPECT_EQ(Pixel(15, H - 15).r, 255);
    EXPECT_EQ(Pixel(15, H - 15).b, 0);
    EXPECT_EQ(Pixel(5, 5).r, 0) << "nothing at the top";
}

TEST_F(UiDrawTest, GroupAlphaAndHiddenBranches) {
    Entity& panel = engine.ActiveScene().CreateEntity("Panel", &canvas);
    panel.AddComponent<RectTransform>().Stretch();
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    AddImage("White", {1, 1}, {200, 200}, Color::White(), &panel);
    Image& rounded = AddImage("Rounded", {0.5f, 0.5f}, {400, 400}, {0, 1, 0, 1}, &panel);
    rounded.cornerRadius = 100;
    Draw();
    EXPECT_NEAR(Pixel(W - 5, 5).r, 128, 2);
    EXPECT_NEAR(Pixel(W / 2, H / 2).g, 128, 2);
    // The corner arc has a 10 px radius centred 10 px in from both edges; this pixel's middle is
    // about 12 px from that centre.
    EXPECT_EQ(Pixel(W / 2 - 19, H / 2 - 19).g, 0) << "rounded corner left out";
    group.alpha = 0;
    Draw();
    EXPECT_EQ(Pixel(W - 5, 5).r, 0);
    // Full alpha again, so only the inactive panel can explain the missing pixels.
    group.alpha = 1;
    panel.SetActive(false);
    Draw();
    EXPECT_EQ(Pixel(W / 2, H / 2).g, 0);
}

// Rectangles and corner fans meet on whole pixels: a translucent panel blends each pixel once.
TEST_F(UiDrawTest, ATranslucentRoundedRectangleCoversEveryPixelOnce) {
    Image& rounded = AddImage("Rounded", {0.5f, 0.5f}, {400, 400}, {0, 1, 0, 0.5f});
    rounded.cornerRadius = 100;
    Draw();
    int covered = 0, other = 0;
    // The 44 px window leaves 2 px around the 40 px square to catch spill.
    for (int y = H / 2 - 22; y < H / 2 + 22; ++y)
        for (int x = W / 2 - 22; x < W / 2 + 22; ++x) {
            const int g = Pixel(x, y).g;
            // One blend over black gives about 128; a second would give about 191 and count as
            // other.
            if (std::abs(g - 128) <= 2) ++covered;
            else if (g != 0) ++other;
        }
    EXPECT_EQ(other, 0) << "pixels blended twice or partly";
    EXPECT_NEAR(covered, 1600 - (4 - 3.14159) * 100, 40);  // 40 px square less its rounded corners
    EXPECT_EQ(Pixel(W / 2 - 20, H / 2 - 20).g, 0);
    EXPECT_NEAR(Pixel(W / 2 - 17, H / 2 - 17).g, 128, 2);
}

TEST_F(UiDrawTest, SpriteIsStretchedOverTheRectangleUprightAndTinted) {
    // A 2 x 2 sprite: top row red, bottom row white.
    TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    std::filesystem::create_directories(folder / "Sprites");
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(png->pixels);
    const Uint32 red = SDL_MapRGBA(png->format, 255, 0, 0, 255), white = SDL_MapRGBA(png->format, 255, 255, 255, 255);
    px[0] = px[1] = red;
    // The pitch is in bytes, so a quarter of it is the step to the next row, even where rows are
    // padded.
    px[png->pitch / 4] = px[png->pitch / 4 + 1] = white;
    ASSERT_EQ(IMG_SavePNG(png, (folder / "Sprites" / "TwoRows.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    Sprite::SetResourceRoot(folder.string());
    Sprite* sprite = Sprite::Load("Sprites/TwoRows");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 2);

    Image& image = AddImage("Picture", {0.5f, 0.5f}, {400, 400}, {0, 1, 1, 1});  // cyan tint
    image.sprite = sprite;
    Draw();
    // Each sprite row fills 20 px of the 40, so 15 px from the middle is clear of the seam; a
    // flipped sprite would swap the two results.
    const SDL_Color top = Pixel(W / 2, H / 2 - 15), bottom = Pixel(W / 2, H / 2 + 15);
    EXPECT_EQ(top.r, 0);  // red x cyan = black
    EXPECT_EQ(top.g, 0);
    EXPECT_EQ(bottom.g, 255);  // white x cyan
    EXPECT_EQ(bottom.r, 0);
    // The root is static and would otherwise still point at the temporary folder in later tests.
    Sprite::SetResourceRoot(std::string(LASSODROP_CONTENT_DIR) + "/resources");
}

TEST_F(UiDrawTest, AMeshViewDrawsItsModelNearestOnTopAndKeepsItFromTheWorld) {
    Entity& view = engine.ActiveScene().CreateEntity("View", &canvas);
    auto& rt = view.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {400, 400};
    view.AddComponent<MeshView>();
    // Two unlit squares of 300 units over each other; the view looks from +z, so z = 1 is in front.
    auto square = [&](const char* name, float z, Color color) -> gfx::MeshRenderer& {
        Entity& e = engine.ActiveScene().CreateEntity(name, &view);
        e.GetTransform().SetLocalPosition({0, 0, z});
        e.GetTransform().SetLocalScale({300, 300, 1});
        auto& r = e.AddComponent<gfx::MeshRenderer>();
        auto mesh = std::make_shared<gfx::Mesh>();
        gfx::MeshBuilder::Quad(*mesh);
        r.SetSharedMesh(mesh);
        auto material = std::make_shared<gfx::Material>(gfx::ShaderKind::Unlit);
        material->SetColor("_Color", color);
        r.SetSharedMaterial(material);
        r.doubleSided = true;
        return r;
    };
    gfx::MeshRenderer& front = square("Front", 1, {0, 1, 0, 1});
    // Added after the front square, so plain sibling order would show red; the green centre proves
    // that depth decides.
    gfx::MeshRenderer& back = square("Back", -1, {1, 0, 0, 1});
    Draw();
    const SDL_Color centre = Pixel(W / 2, H / 2);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(Pixel(W / 2 + 20, H / 2).g, 0) << "outside the 30 px square";
    // Drawing switched the renderers off, which keeps the world from drawing them too, yet the
    // view still lists both.
    EXPECT_FALSE(front.Enabled());
    EXPECT_FALSE(back.Enabled());
    EXPECT_EQ(view.GetComponent<MeshView>()->DrawnRenderers().size(), 2u);
}
