// The local SDK's overlays drawn by the software renderer into a 540 × 1170 surface, over a cleared game.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <filesystem>

#include "engine/render/Screen.h"
#include "sdk/LocalSdk.h"
#include "sdk/LocalSdkPresenter.h"
#include "BuildPaths.h"
#include "bench/TempDir.h"

namespace {

// The numbers must match the benchmark's Arg values, because state.range(0) is cast straight to
// this enum.
enum class Shown { RatingPrompt = 0, Interstitial = 1, Banner = 2 };

void BM_SdkOverlayFrame(benchmark::State& state) {
    const auto shown = static_cast<Shown>(state.range(0));
    const auto data = bench::FreshTempDir("overlaybench");
    std::filesystem::create_directories(data);
    eng::gfx::Screen::SetSize(540, 1170);
    sdk::LocalSdkSettings settings;
    settings.initSeconds = 0;
    settings.interstitialPacing = sdk::InterstitialPacing::Off();
    sdk::LocalSdk local(LASSODROP_CONTENT_DIR, data, settings);
    local.Init({});
    local.Update(0.1f);
    sdk::LocalSdkPresenter presenter(local);
    if (shown == Shown::RatingPrompt) local.ShowRatingPrompt();
    if (shown == Shown::Interstitial) local.ShowInterstitial("bench");
    // Called for all three arguments, so the rating prompt and interstitial runs also have the
    // banner requested, and Banner is the case where nothing else is.
    local.ShowBanner();
    local.Update(0.3f);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 1170, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target, 40, 200, 90, 255);
        // Each frame starts from the same flat colour. Without the clear, translucent parts would
        // blend over the previous frame's result.
        SDL_RenderClear(target);
        presenter.Draw(target, 540, 1170);
        // SDL may queue draw commands, so the flush makes the software renderer do its pixel work
        // inside the timed iteration.
        SDL_RenderFlush(target);
    }
    state.counters["overlay_shown"] = local.GetOverlay().IsShown() ? 1 : 0;
    // Textures belong to the renderer, and the renderer draws into the surface, so they are
    // released in that order.
    presenter.ReleaseTextures();
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    bench::RemoveTempDir(data);
}

}  // namespace

// Arg: 0 the rating prompt, 1 an interstitial, 2 the banner alone.
BENCHMARK(BM_SdkOverlayFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
