/*
 * Draws UI text into an in-memory SDL surface and checks the result both by counting coloured
 * pixels and by reading the painter's work counters. SetUp connects the render system to the
 * software renderer and the UI to the render system; each test changes the text, draws a frame and
 * looks again. TearDown undoes these links before the SDL objects go.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/ScreenRestore.h"

using namespace eng;
using namespace eng::ui;

namespace {

// A 270 x 585 software target (a quarter of the reference) drawn through the render system's overlay.
class UiTextDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip leaves SetUp here, yet GoogleTest still runs TearDown, so its calls are also made
        // on systems that were never connected.
        if (!gfx::Fonts::Available()) GTEST_SKIP() << "no DejaVu font here";
        gfx::Screen::SetSize(W, H);
        engine.AddSystem(render);
        render.SetTarget(target);
        ui.AttachTo(render);
        canvas.AddComponent<Canvas>();
        Entity& e = engine.ActiveScene().CreateEntity("Label", &canvas);
        auto& rt = e.AddComponent<RectTransform>();
        rt.Stretch();
        text = &e.AddComponent<Text>();
        text->fontSize = 120;
        text->text = "<color=#FF0000>RED</color> white";
    }
    void TearDown() override {
        // The UI lets go of its render resources while the renderer still exists, since SDL
        // textures don't outlive their renderer. The renderer in turn goes before the surface it
        // draws into.
        ui.ReleaseRenderResources();
        ui.Detach();
        render.SetTarget(nullptr);
        engine.RemoveSystem(render);
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    // Counts pixels of the frame that are mostly red and mostly white.
    void Count(int& red, int& white) {
        // SDL may queue draw commands; without the flush the surface could still hold an older
        // picture.
        SDL_RenderFlush(target);
        red = white = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // RGBA32 means the bytes lie in the order R, G, B, A on any platform. Rows are
                // stepped by pitch, which may be more than W * 4.
                const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++red;
                if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
            }
    }

    static constexpr int W = 270, H = 585;
    ScreenRestore restore;
    Engine engine;
    gfx::RenderSystem render;
    UiSystem ui;
    // Must stay above target, whose initialiser draws into this surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    Entity& canvas = engine.ActiveScene().CreateEntity("Canvas");
    Text* text = nullptr;
};

}  // namespace

TEST_F(UiTextDrawTest, RichTextDrawsItsRunsInTheirColours) {
    render.DrawFrame();
    int red = 0, white = 0;
    Count(red, white);
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
    text->richText = false;  // the tags show as text, all in the text colour
    render.DrawFrame();
    Count(red, white);
    // Both frames share one surface, so this also needs the second frame to wipe the red of the
    // first.
    EXPECT_EQ(red, 0);
}

TEST_F(UiTextDrawTest, LayoutAndGlyphsAreRemadeOnlyWhenTheTextChanges) {
    UiPainter& painter = ui.Painter();
    render.DrawFrame();
    render.DrawFrame();
    // Two frames of unchanged text cost one layout.
    EXPECT_EQ(painter.TextLayoutCount(), 1);
    const int textures = painter.TextTextureCount();
    EXPECT_EQ(textures, 2) << "one per styled run";
    text->color = {0, 1, 0, 0.5f};  // colour and alpha are applied when drawing
    render.DrawFrame();
    EXPECT_EQ(painter.TextLayoutCount(), 1);
    EXPECT_EQ(painter.TextTextureCount(), textures);
    text->SetText("42%");
    render.DrawFrame();
    EXPECT_EQ(painter.TextLayoutCount(), 2);
    // Assigned straight to the field, without a setter, and still noticed at the next draw.
    text->fontSize = 200;  // bigger glyphs
    render.DrawFrame();
    EXPECT_EQ(painter.TextLayoutCount(), 3);
}

TEST_F(UiTextDrawTest, LongTextWrapsInsideANarrowRectangle) {
    Entity& box = engine.ActiveScene().CreateEntity("Box", &canvas);
    auto& rt = box.AddComponent<RectTransform>();
    rt.sizeDelta = {400, 1000};
    auto& narrow = box.AddComponent<Text>();
    narrow.fontSize = 60;
    narrow.text = "several short words wrap onto lines";
    render.DrawFrame();
    EXPECT_GE(narrow.Cache().lines.LineCount(), 3);
    // Widths are in pixels: 400 units at a quarter scale are 100 px, plus half a pixel for
    // rounding.
    for (float w : narrow.Cache().lines.lineWidths) EXPECT_LE(w, 400 * 0.25f + 0.5f);
}
