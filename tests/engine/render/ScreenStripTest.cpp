/*
 * Checks two drawing helpers: one that thins out a strip of points and one that supplies a white
 * texture for filled triangles. The strip cases are a table of input strips and the x positions
 * that must survive, run through one loop. The texture test draws the same blended triangles twice
 * with SDL's software renderer, once without a texture and once through the white one, then
 * compares the pixels.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/render/FillTexture.h"
#include "engine/render/ScreenStrip.h"

using namespace eng;
using namespace eng::gfx;

namespace {

// Builds a strip from parallel lists. The loop runs over the positions, so widths and alphas need
// at least as many entries.
std::vector<StripPoint> Strip(const std::vector<Vec2>& at, const std::vector<float>& widths, const std::vector<float>& alphas) {
    std::vector<StripPoint> s;
    for (std::size_t i = 0; i < at.size(); ++i) s.push_back({{at[i].x, at[i].y, 10}, widths[i], {1, 1, 1, alphas[i]}});
    return s;
}

}  // namespace

TEST(SimplifyStrip, KeepsOnlyThePointsThatShow) {
    struct Case {
        const char* name;
        std::vector<StripPoint> strip;
        std::vector<float> keptX;
    };
    // A point may go only if position, width and alpha all lie on the line between its neighbours.
    // In the first case width drops by 1 and alpha by 0.3 every 10 pixels, so both inner points
    // go.
    const std::vector<Case> cases = {
        {"straight and even: one piece", Strip({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {4, 3, 2, 1}, {1, 0.7f, 0.4f, 0.1f}), {0, 30}},
        {"a corner stays", Strip({{0, 0}, {10, 0}, {20, 0}, {20, 10}, {20, 20}}, {2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}), {0, 20, 20}},
        {"a bend under half a pixel goes", Strip({{0, 0}, {10, 0.3f}, {20, 0}}, {2, 2, 2}, {1, 1, 1}), {0, 20}},
        {"a width bump stays", Strip({{0, 0}, {10, 0}, {20, 0}}, {2, 4, 2}, {1, 1, 1}), {0, 10, 20}},
        {"an uneven fade stays", Strip({{0, 0}, {10, 0}, {20, 0}}, {2, 2, 2}, {1, 0.2f, 0}), {0, 10, 20}},
        {"a point doubling back stays", Strip({{0, 0}, {20, 0}, {10, 0}}, {2, 2, 2}, {1, 1, 1}), {0, 20, 10}},
        {"two points are left alone", Strip({{0, 0}, {5, 5}}, {1, 1}, {1, 1}), {0, 5}},
    };
    for (const Case& c : cases) {
        // SimplifyStrip edits in place and the cases are const, so it works on a copy.
        std::vector<StripPoint> s = c.strip;
        SimplifyStrip(s);
        std::vector<float> xs;
        for (const StripPoint& p : s) xs.push_back(p.screen.x);
        EXPECT_EQ(xs, c.keptX) << c.name;
    }
}

// Blended vertex colours through the white texture give the pixels of the untextured path.
TEST(FillTexture, BlendedTrianglesLookTheSameThroughIt) {
    auto draw = [](bool fill) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
        FillTexture texture;
        SDL_Texture* white = fill ? texture.Get(r) : nullptr;
        EXPECT_EQ(fill, white != nullptr);
        SDL_SetRenderDrawColor(r, 30, 60, 90, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        const std::vector<SDL_Vertex> v = {{{2, 2}, {255, 255, 255, 140}, {0, 0}}, {{60, 8}, {255, 40, 0, 20}, {0, 0}},
                                           {{10, 61}, {0, 200, 255, 255}, {0, 0}}, {{50, 50}, {255, 255, 0, 90}, {0, 0}}};
        const std::vector<int> idx = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(r, white, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        // Pushes batched draw commands to the surface before its pixels are read directly.
        SDL_RenderFlush(r);
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        std::vector<int> rgb;
        // Rows are stepped by pitch, which may exceed 64 * 4 bytes. Alpha, the fourth byte, is not
        // compared.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (int ch = 0; ch < 3; ++ch) rgb.push_back(p[y * surface->pitch + x * 4 + ch]);
        texture.Release();
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
        return rgb;
    };
    const std::vector<int> plain = draw(false), filled = draw(true);
    ASSERT_EQ(plain.size(), filled.size());
    int worst = 0, changed = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        worst = std::max(worst, std::abs(plain[i] - filled[i]));
        // The clear colour is 30, 60, 90, so channel i % 3 of an untouched pixel is 30 + 30 * (i %
        // 3).
        changed += plain[i] != 30 + 30 * static_cast<int>(i % 3);
    }
    EXPECT_LE(worst, 2);
    EXPECT_GT(changed, 1000);  // the triangles did draw
}
