/*
 * Draws real scenes into a small picture in memory and judges them by comparing pixels. Each
 * picture is compared with a second one of the same moment in which the renderers are switched
 * off, so what differs was drawn by them. The tests then ask for a least share of differing pixels
 * or for a difference near a given world point, which tolerates small changes of the look. The
 * fill of the cups is read from their components.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/flow/LoaderController.h"
#include "game/finish/CupFill.h"
#include "game/finish/FinishCup.h"
#include "game/finish/FinishTrigger.h"
#include "tests/game/core/GameSceneFixture.h"

namespace {

// The game scene drawn by the software renderer into a small phone-shaped picture.
class GameSceneLook : public GameSceneFixture {
protected:
    static constexpr int W = 120, H = 260;

    GameSceneLook() {
        // The render system draws into the test's own target, and the screen size is set to the
        // picture's so that the camera's screen points are pixels of it.
        engine.AddSystem(render);
        render.SetTarget(target);
        eng::gfx::Screen::SetSize(W, H);
    }
    ~GameSceneLook() override {
        // The order matters: the target is taken from the render system before it is destroyed,
        // and the renderer goes before the surface it draws into. The screen size is shared by the
        // process and is therefore set back for later tests.
        render.SetTarget(nullptr);
        engine.RemoveSystem(render);
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
        eng::gfx::Screen::SetSize(540, 1170);
    }

    std::vector<Uint8> Draw() {
        render.DrawFrame();
        // SDL may hold drawing commands back in a batch; flushing carries them out before the
        // surface is read.
        SDL_RenderFlush(target);
        std::vector<Uint8> pixels(static_cast<std::size_t>(W * H * 4));
        for (int y = 0; y < H; ++y) {
            // Rows are copied one by one because a row of the surface, its pitch, can be longer
            // than the 480 bytes of 120 pixels.
            const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            std::copy(row, row + W * 4, pixels.begin() + y * W * 4);
        }
        return pixels;
    }
    // The same frame with every renderer switched off: the background alone.
    std::vector<Uint8> DrawBackground() {
        // The list is copied because switching renderers off can change the live one. It also
        // ensures that only those visible before are switched on again.
        std::vector<eng::gfx::Renderer*> visible = eng::gfx::Renderer::Visible();
        for (auto* r : visible) r->SetEnabled(false);
        std::vector<Uint8> pixels = Draw();
        for (auto* r : visible) r->SetEnabled(true);
        return pixels;
    }
    // Compares red, green and blue and ignores alpha. A channel has to be more than 24 apart, so
    // slight shading does not count. The pixel at x 10, y 2 starts at byte (2 * 120 + 10) * 4 =
    // 1000.
    static bool Differs(const std::vector<Uint8>& a, const std::vector<Uint8>& b, int x, int y) {
        const std::size_t i = static_cast<std::size_t>((y * W + x) * 4);
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > 24) return true;
        return false;
    }
    // The share is taken of all 120 * 260 = 31200 pixels, so 0.08 means about 2496 of them.
    static float DifferingShare(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
        int count = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) count += Differs(a, b, x, y) ? 1 : 0;
        return static_cast<float>(count) / (W * H);
    }
    // Whether anything is drawn in a small box around the screen point of a world point.
    static bool DrawnNear(const std::vector<Uint8>& a, const std::vector<Uint8>& b, eng::Vec3 world) {
        // Needs a main camera. The box is 7 by 7 pixels, which allows for rounding and thin
        // shapes; pixels outside the picture are skipped, so a point far outside gives false.
        const eng::Vec3 s = eng::gfx::Camera::Main()->WorldToScreenPoint(world);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int x = static_cast<int>(s.x) + dx, y = static_cast<int>(s.y) + dy;
                if (x >= 0 && x < W && y >= 0 && y < H && Differs(a, b, x, y)) return true;
            }
        return false;
    }

    eng::gfx::RenderSystem render;
    // Must stay declared before target, which is created from it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
};

TEST_F(GameSceneLook, TheFirstLevelIsVisibleAtFrameSixty) {
    eng::LogCapture log;
    StartLevel(R"({"levels":[{"lasso":"L1","borders":["B1"]}]})");
    engine.Advance(59);
    ASSERT_NE(eng::gfx::Camera::Main(), nullptr);
    EXPECT_EQ(eng::gfx::Camera::Main()->GetEntity().Tag(), "MainCamera");
    // Both pictures are drawn without advancing the engine between them, so nothing has moved and
    // only the renderers make the difference.
    const auto frame = Draw();
    const auto background = DrawBackground();
    // Walls, the big ball and the connector's funnel below the lasso chunk.
    EXPECT_GT(DifferingShare(frame, background), 0.065f);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;
}

TEST_F(GameSceneLook, BorderStageShowsItsCupAndTheCupFillsWithTheBalls) {
    StartLevel(R"({"levels":[{"lasso":"","borders":["B1"]}]})");
    engine.Advance(59);
    const auto frame = Draw();
    const auto background = DrawBackground();
    EXPECT_GT(DifferingShare(frame, background), 0.08f);

    game::FinishTrigger* finish = Level().GetFinishTrigger();
    ASSERT_NE(finish, nullptr);
    game::FinishCup* cup = finish->GetFinishCup();
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->GetEntity().Name(), "FinishTriggerCup");
    // A point on the left of the cup, 3.5 to the side and 1.5 above its position, to tell the cup
    // from other things that are drawn.
    const eng::Vec3 rim = cup->GetTransform().Position() + eng::Vec3{-3.5f, 1.5f, 0};
    EXPECT_TRUE(DrawnNear(frame, background, rim));

    auto* fill = cup->GetEntity().GetComponentInChildren<game::CupFill>();
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->GetShownFill(), 0.f);
    // Sets the fill directly, without balls arriving; the shown value is read after one more
    // frame.
    cup->UpdateCupFill(0.5f);
    engine.Advance(1);
    EXPECT_FLOAT_EQ(fill->GetShownFill(), 0.5f);
}

// The loader's cup and label follow the SDK's progress (70 % of the bar before the SDK is ready).
TEST_F(GameSceneLook, LoaderCupFillsWithThePercentage) {
    eng::SceneFiles::Register(engine, "Loader");
    // The fixture's analytics and game data are removed first, so that the loader starts without
    // them as on a fresh launch.
    game::AnalyticsService::Shutdown();
    game::GameData::DestroyInstance();
    // Half of the SDK's progress makes half of the 70 percent reserved for it: 0.5 * 0.7 = 0.35,
    // shown as 35%.
    sdk.SetInitProgress(0.5f);
    engine.LoadSceneNow("Loader");
    engine.Advance(30);
    game::LoaderController* loader = game::LoaderController::Instance();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->percentText.Get(), nullptr);
    ASSERT_NE(loader->loaderCup.Get(), nullptr);
    EXPECT_EQ(loader->percentText->text, "35%");
    // The search starts at the parent of loaderCup, because the fill need not lie below the cup
    // itself.
    auto* fill = loader->loaderCup->GetEntity().Parent()->GetComponentInChildren<game::CupFill>();
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->GetShownFill(), 0.35f, 1e-4f);
    const auto frame = Draw();
    EXPECT_GT(DifferingShare(frame, DrawBackground()), 0.05f);  // the cup
}

}  // namespace
