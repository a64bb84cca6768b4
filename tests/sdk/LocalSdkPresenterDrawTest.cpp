/*
 * Draws the presenter's overlays with SDL's software renderer and checks the result by reading
 * pixels back. The fixture puts two layers into the render system, a flat green one for the game
 * and the presenter's draw hook over it, so a pixel far from that green was painted by the
 * presenter. A test opens an overlay on the local SDK, calls Draw, then samples the surface at
 * points taken from Layout. The layout depends on what is shown at that moment, so it is read
 * after the overlay has been opened.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/render/Fonts.h"
#include "engine/render/RenderSystem.h"
#include "tests/sdk/LocalSdkPresenterFixture.h"

namespace {

using sdk::OverlayKind;
using sdk::PixelRect;

// The presenter drawn by the render system into a software target over a plain green game, as a
// headless screenshot does. LASSODROP_OVERLAY_SHOTS=<folder> keeps a PNG of each picture.
class LocalSdkPresenterDrawTest : public LocalSdkPresenterFixture {
protected:
    // The same size as the base fixture gives Screen, so rectangles from Layout() can be used
    // directly as surface coordinates.
    static constexpr int Width = 540, Height = 1170;
    static constexpr SDL_Color Game{40, 200, 90, 255};

    void SetUp() override {
        LocalSdkPresenterFixture::SetUp();
        // RGBA32 lays the bytes out in memory as r, g, b, a whatever the machine's byte order,
        // which is how Pixel() reads them.
        surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(surface);
        target = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(target);
        // Clearing repaints the whole target each frame, so nothing of an earlier overlay is left
        // in the next picture.
        render.AddOverlay(0, [](SDL_Renderer* r, int, int) {
            SDL_SetRenderDrawColor(r, Game.r, Game.g, Game.b, 255);
            SDL_RenderClear(r);
        });
        render.AddOverlay(sdk::LocalSdkPresenter::OverlayOrder, presenter->DrawHook());
        render.SetTarget(target);
    }
    // The render system lets go of the target before it is destroyed, and the renderer goes before
    // the surface it draws into. The null checks are needed because googletest still runs TearDown
    // after an ASSERT in SetUp has failed.
    void TearDown() override {
        render.SetTarget(nullptr);
        if (target) SDL_DestroyRenderer(target);
        if (surface) SDL_FreeSurface(surface);
        LocalSdkPresenterFixture::TearDown();
    }

    void Draw(const char* name) {
        render.DrawFrame();
        // SDL may hold draw commands back in a batch; without the flush the surface could still
        // show the previous picture when it is read.
        SDL_RenderFlush(target);
        // Unset and empty both mean no file. A second Draw with the same name overwrites the first
        // picture.
        if (const char* dir = std::getenv("LASSODROP_OVERLAY_SHOTS"); dir && *dir)
            IMG_SavePNG(surface,
                        (std::filesystem::path(dir) / (std::string(name) + ".png")).string().c_str());
    }
    // Cuts the point down to a whole pixel without a range check, so it must lie inside the
    // surface.
    SDL_Color Pixel(eng::Vec2 at) const {
        int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Sum of the three channel differences, 0 to 765, leaving alpha out. The 8-bit channels are
    // widened to int first, so the subtraction cannot wrap.
    static int Distance(SDL_Color a, SDL_Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // Also 0 to 765: a limit written as 3 * 200 means an average of 200 per channel. The plain
    // game gives 40 + 200 + 90 = 330.
    static int Brightness(SDL_Color c) { return c.r + c.g + c.b; }
    // Pixels of a rectangle that differ from the plain game.
    int CountDiffering(const PixelRect& r) const {
        // The right and bottom edges are exclusive. A distance of up to 30 still counts as game:
        // (45, 205, 95) is 15 away and is not counted.
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x)
                if (Distance(Pixel({static_cast<float>(x), static_cast<float>(y)}), Game) > 30) ++n;
        return n;
    }

    eng::gfx::RenderSystem render;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* target = nullptr;
};

TEST_F(LocalSdkPresenterDrawTest, TextIsRasterisedOnceWhileItIsShown) {
    if (!eng::gfx::Fonts::Available()) GTEST_SKIP() << "no font";
    localSdk->ShowBanner();
    localSdk->ShowRatingPrompt();
    Draw("rating twice");
    const int texts = presenter->TextTextureCount();
    EXPECT_GE(texts, 5);  // title, body lines, two buttons, the banner's
    Draw("rating twice");
    EXPECT_EQ(presenter->TextTextureCount(), texts);
    ASSERT_TRUE(Click(Layout().close.Centre()));
    Run(0.1f);
    ASSERT_FALSE(localSdk->GetOverlay().IsShown());
    // This runs KeepFrames + 1 frames, one more than the limit, so the closed dialog's textures
    // age out while the banner's are used again in each frame.
    for (std::uint64_t i = 0; i <= eng::gfx::TextTextures::KeepFrames; ++i) render.DrawFrame();
    EXPECT_LT(presenter->TextTextureCount(), texts);  // the dialog's texts went, the banner's stay
    EXPECT_GT(presenter->TextTextureCount(), 0);
}

TEST_F(LocalSdkPresenterDrawTest, BannerTextShrinksThenShortensToStayClearOfItsButton) {
    using sdk::LocalSdkPresenter;
    const std::string text = "Advertisement";
    const float full = sdk::OverlayPainter::TextWidth(text, 30, false);
    // The share is the room offered, relative to the text's full width at size 30. At 1.2 nothing
    // changes, at 0.8 a smaller size is enough and the text stays whole, at 0.4 it must also be
    // cut, and at 0 only the width limit is checked.
    for (float share : {1.2f, 0.8f, 0.4f, 0.0f}) {
        SCOPED_TRACE(share);
        const LocalSdkPresenter::FittedText fitted =
            LocalSdkPresenter::FitText(text, 30, false, full * share);
        EXPECT_LE(sdk::OverlayPainter::TextWidth(fitted.text, fitted.pixelSize, false), full * share + 0.5f);
        if (share >= 1.f) {
            EXPECT_EQ(fitted.pixelSize, 30);
        }
        if (share >= 0.6f) {
            EXPECT_EQ(fitted.text, text);
        } else if (share > 0.f) {
            // The ellipsis takes three bytes in UTF-8, so a text that ends with it has it at
            // size() - 3.
            EXPECT_EQ(fitted.text.rfind("\u2026"), fitted.text.size() - 3) << fitted.text;
        }
    }
}

TEST_F(LocalSdkPresenterDrawTest, NothingShownDrawsNothing) {
    Draw("none");
    EXPECT_EQ(CountDiffering({0, 0, Width, Height}), 0);
}

TEST_F(LocalSdkPresenterDrawTest, BannerIsADarkStripAtTheBottomWithItsTag) {
    localSdk->ShowBanner();
    Draw("banner");
    const PixelRect strip = Layout().banner;
    EXPECT_EQ(CountDiffering({0, 0, Width, strip.y - 1}), 0) << "the game above the strip is untouched";
    // The two sides agree only when the strip has whole-pixel edges. With 8% of 1170 left at 93.6
    // the area would be 50544, but the loop would visit 94 rows, 50760 pixels.
    EXPECT_EQ(CountDiffering(strip), static_cast<int>(strip.w * strip.h)) << "the strip is opaque";
    EXPECT_LT(Brightness(Pixel({strip.Centre().x, strip.Bottom() - 3})), 200);
    // The yellow "Ad" tag at the left end.
    const SDL_Color tag = Pixel({strip.x + 0.25f * strip.h, strip.Centre().y});
    EXPECT_GT(tag.r, 200);
    EXPECT_GT(tag.g, 150);
    EXPECT_LT(tag.b, 120);
}

TEST_F(LocalSdkPresenterDrawTest, FullScreenAdsCoverTheGameWithACardAndACloseButton) {
    if (!eng::gfx::Fonts::Available()) GTEST_SKIP() << "no font";
    for (OverlayKind kind : {OverlayKind::Interstitial, OverlayKind::Rewarded}) {
        SCOPED_TRACE(sdk::OverlayKindName(kind));
        localSdk->ShowBanner();
        if (kind == OverlayKind::Interstitial)
            localSdk->ShowInterstitial("ad_interstitial_level_end");
        else
            localSdk->ShowRewarded("ad_rewarded_get_ball", [](bool) {});
        Draw(sdk::OverlayKindName(kind));
        const auto layout = Layout();
        EXPECT_EQ(CountDiffering({0, 0, Width, Height}), Width * Height) << "no game pixel shows";
        EXPECT_GT(Brightness(Pixel(layout.panel.Centre())), 3 * 200) << "a light card";
        EXPECT_LT(Brightness(Pixel({4, layout.panel.Centre().y})), 3 * 150) << "on a dark screen";
        // A fifth of the way in from the left is on the disc but still clear of the X.
        EXPECT_GT(Brightness(Pixel({layout.close.x + 0.2f * layout.close.w, layout.close.Centre().y})),
                  3 * 220)
            << "a light round close button";
        EXPECT_LT(Brightness(Pixel(layout.close.Centre())), 3 * 120) << "with a dark X through its centre";
        EXPECT_LT(Brightness(Pixel({layout.close.x + 1, layout.close.y + 1})), 3 * 150)
            << "round, not square";

        // The countdown and the time bar move.
        std::vector<Uint32> before(static_cast<const Uint32*>(surface->pixels),
                                   static_cast<const Uint32*>(surface->pixels) + Width * Height);
        // The picture was copied first because the next Draw paints over the same surface. One
        // second leaves the ad still running, so both pictures show it.
        Run(1.0f);
        Draw((std::string(sdk::OverlayKindName(kind)) + " later").c_str());
        int changed = 0;
        // Comparing the pixels as one flat array works because the rows have no padding: 540
        // pixels of 4 bytes make a pitch of 2160.
        for (int i = 0; i < Width * Height; ++i)
            changed += before[i] != static_cast<const Uint32*>(surface->pixels)[i];
        EXPECT_GT(changed, 100);
        // The press takes effect in the update, which frees the screen for the next kind of ad.
        localSdk->PressClose();
        localSdk->Update(0.0f);
    }
}

TEST_F(LocalSdkPresenterDrawTest, DialogsArePanelsOverADimmedGame) {
    if (!eng::gfx::Fonts::Available()) GTEST_SKIP() << "no font";
    const std::vector<std::pair<OverlayKind, std::function<void()>>> dialogs = {
        {OverlayKind::RatingPrompt, [this] { localSdk->ShowRatingPrompt(); }},
        {OverlayKind::ConsentRequest, [this] { localSdk->RequestConsent(); }},
        {OverlayKind::ConsentRevoked, [this] { localSdk->RevokeConsent(); }},
    };
    localSdk->ShowBanner();
    for (const auto& [kind, open] : dialogs) {
        SCOPED_TRACE(sdk::OverlayKindName(kind));
        open();
        ASSERT_EQ(localSdk->GetOverlay().kind, kind);
        Draw(sdk::OverlayKindName(kind));
        const auto layout = Layout();
        // The game shows through, darker.
        const SDL_Color dimmed = Pixel({10, 10});
        // In whole numbers the limit is 330 * 3 / 4 = 247.
        EXPECT_LT(Brightness(dimmed), Brightness(Game) * 3 / 4);
        EXPECT_GT(dimmed.g, dimmed.r);
        // A light rounded panel: its corner pixel is dimmed game, a little inside it is panel.
        EXPECT_GT(Brightness(Pixel({layout.panel.x + 30, layout.panel.y + layout.panel.h * 0.45f})), 3 * 200);
        EXPECT_LT(Brightness(Pixel({layout.panel.x + 1, layout.panel.y + 1})), 3 * 150);
        // The banner stays under the dimming.
        EXPECT_LT(Brightness(Pixel(layout.banner.Centre())), Brightness(dimmed));
        // An orange main button, with its label drawn on it.
        const PixelRect main = layout.accept.Empty() ? layout.close : layout.accept;
        // Sampled near the left end and above the middle, to miss both the rounded corner and the
        // label.
        const SDL_Color face = Pixel({main.x + main.h * 0.3f, main.Centre().y - main.h * 0.2f});
        EXPECT_GT(face.r, 200);
        EXPECT_LT(face.b, 120);
        EXPECT_GT(CountDiffering(main), 0);
        int white = 0;
        // Counts nearly white pixels along one row just above the middle, where the strokes of the
        // label cross it.
        for (int x = static_cast<int>(main.x); x < static_cast<int>(main.Right()); ++x)
            white += Brightness(Pixel({static_cast<float>(x), main.Centre().y - 2})) > 3 * 240;
        EXPECT_GT(white, 3) << "label";
        if (!layout.accept.Empty()) {
            const SDL_Color second = Pixel(
                {layout.close.x + layout.close.h * 0.3f, layout.close.Centre().y - layout.close.h * 0.2f});
            EXPECT_GT(Brightness(second), 3 * 200) << "a light second button";
        }
        localSdk->PressClose();
        localSdk->Update(0.0f);
    }
}

}  // namespace
