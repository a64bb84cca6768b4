#pragma once
// Runs the demo scene headless through the application and reads back what it left.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Body.h"

namespace demo::test {

struct DemoOutcome {
    int exitCode = -1;
    std::vector<float> coordinates;  // x, y of every body at the end, in scene order
    int BodyCount() const { return static_cast<int>(coordinates.size() / 2); }
};

inline DemoOutcome RunDemo(eng::app::Options options) {
    options.headless = true;
    DemoOutcome out;
    eng::app::Application app(options);
    app.SetSetup([&out](eng::Engine& engine, eng::app::Application& a) {
        std::string scene = SetupDemo(engine, a);
        a.SetTeardown([&out](eng::Engine& e) {
            for (eng::Entity* root : e.ActiveScene().Roots())
                for (eng::phys::Body* body : root->GetComponentsInChildren<eng::phys::Body>()) {
                    eng::Vec2 p = body->Position();
                    out.coordinates.insert(out.coordinates.end(), {p.x, p.y});
                }
            TeardownDemo(e);
        });
        return scene;
    });
    out.exitCode = app.Run();
    return out;
}

// A PNG's pixel as 0xRRGGBB; -1 when the file cannot be read or the point is outside.
inline long PngPixel(const std::string& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return -1;
    long result = -1;
    if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        result = (static_cast<long>(p[0]) << 16) | (p[1] << 8) | p[2];
    }
    SDL_FreeSurface(rgba);
    return result;
}

}  // namespace demo::test
