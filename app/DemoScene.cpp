#include "app/DemoScene.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "app/DemoWorld.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Text3D.h"

namespace demo {
using namespace eng;
namespace {

constexpr float CameraDistance = 40.5f;
constexpr float TargetHorizontalFov = 33.f;

// Keeps the playfield's width on any portrait screen.
class DemoCameraFit : public Component {
public:
    void Update(float) override { Fit(); }
    void OnEnable() override { Fit(); }
    void Fit() {
        if (auto* cam = GetComponent<gfx::Camera>()) {
            float a = std::min(1080.f / 1920.f, cam->Aspect());
            cam->fieldOfView = 2 * std::atan(std::tan(TargetHorizontalFov * 0.5f * Deg2Rad) / a) * Rad2Deg;
        }
    }
};

struct ButtonRect {
    float x, y, w, h;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};
ButtonRect RestartButton(int width, int height) {
    float w = static_cast<float>(width) * 0.46f, h = static_cast<float>(height) * 0.062f;
    return {(static_cast<float>(width) - w) / 2, static_cast<float>(height) * 0.9f - h / 2, w, h};
}

struct DemoInput {
    bool pressed = false;
    int pressId = -1;
} g_input;

void OnPointer(Engine& engine, const input::PointerEvent& e) {
    using Phase = input::PointerEvent::Phase;
    ButtonRect button = RestartButton(gfx::Screen::Width(), gfx::Screen::Height());
    if (e.phase == Phase::Down) {
        if (button.Contains(e.screenPosition)) {
            g_input.pressed = true;
            g_input.pressId = e.pointerId;
            return;
        }
        gfx::Camera* cam = gfx::Camera::Main();
        DemoWorld* world = DemoWorld::Instance();
        if (!cam || !world) return;
        float depth = -cam->GetTransform().Position().z;
        Vec3 p = cam->ScreenToWorldPoint(e.screenPosition, depth);
        world->SpawnBall(p.XY());
        return;
    }
    if (e.pointerId != g_input.pressId) return;
    if (e.phase == Phase::Up && g_input.pressed && button.Contains(e.screenPosition)) engine.LoadScene("Demo");
    if (e.phase == Phase::Up || e.phase == Phase::Cancel) {
        g_input.pressed = false;
        g_input.pressId = -1;
    }
}

void FillRoundedRect(SDL_Renderer* r, ButtonRect b, float radius, SDL_Color top, SDL_Color bottom) {
    // A fan from the centre around a rounded outline; the colour runs from top to bottom.
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto colorAt = [&](float y) {
        float t = mathf::Clamp01((y - b.y) / b.h);
        auto mix = [t](Uint8 a, Uint8 c) { return static_cast<Uint8>(static_cast<float>(a) + (static_cast<float>(c) - static_cast<float>(a)) * t); };
        return SDL_Color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
    };
    float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    v.push_back({{cx, cy}, colorAt(cy), {0, 0}});
    const float corners[4][3] = {{b.x + b.w - radius, b.y + radius, -90},
                                 {b.x + b.w - radius, b.y + b.h - radius, 0},
                                 {b.x + radius, b.y + b.h - radius, 90},
                                 {b.x + radius, b.y + radius, 180}};
    for (const auto& c : corners)
        for (int i = 0; i <= 6; ++i) {
            float a = (c[2] + 15.f * static_cast<float>(i)) * Deg2Rad;
            float x = c[0] + std::cos(a) * radius, y = c[1] + std::sin(a) * radius;
            v.push_back({{x, y}, colorAt(y), {0, 0}});
        }
    int n = static_cast<int>(v.size()) - 1;
    for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void DrawButton(SDL_Renderer* r, int width, int height) {
    ButtonRect b = RestartButton(width, height);
    bool down = g_input.pressed;
    ButtonRect shadow{b.x, b.y + b.h * 0.09f, b.w, b.h};
    FillRoundedRect(r, shadow, b.h * 0.45f, {120, 40, 10, 255}, {120, 40, 10, 255});
    if (down) b.y += b.h * 0.06f;
    FillRoundedRect(r, b, b.h * 0.45f, down ? SDL_Color{255, 170, 60, 255} : SDL_Color{255, 196, 70, 255},
                    down ? SDL_Color{235, 110, 30, 255} : SDL_Color{250, 135, 35, 255});
    TTF_Font* font = gfx::Fonts::Get(std::max(8, static_cast<int>(b.h * 0.48f)), true);
    if (!font) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "RESTART", SDL_Color{255, 255, 255, 255});
    if (!s) return;
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, s)) {
        SDL_FRect dst{b.x + (b.w - static_cast<float>(s->w)) / 2, b.y + (b.h - static_cast<float>(s->h)) / 2,
                      static_cast<float>(s->w), static_cast<float>(s->h)};
        SDL_FRect drop = dst;
        drop.y += b.h * 0.04f;
        SDL_SetTextureColorMod(t, 150, 60, 10);
        SDL_RenderCopyF(r, t, nullptr, &drop);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_RenderCopyF(r, t, nullptr, &dst);
        SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(s);
}

void BuildDemo(Scene& scene) {
    g_input = {};
    Entity& camera = scene.CreateEntity("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetLocalPosition({0, 2, -CameraDistance});
    auto& cam = camera.AddComponent<gfx::Camera>();
    cam.backgroundColor = {0.20f, 0.22f, 0.42f, 1};
    camera.AddComponent<DemoCameraFit>();

    Entity& worldEntity = scene.CreateEntity("World");
    auto& world = worldEntity.AddComponent<DemoWorld>();
    std::vector<Vec2> bowl;
    for (int i = 0; i <= 20; ++i) {
        float x = -10.f + static_cast<float>(i);
        bowl.push_back({x, -9.f + 0.055f * x * x});
    }
    world.AddLine(bowl);
    world.AddLine({{-10, 6.5f}, {-6, 5}, {-2.5f, 3.2f}});
    world.AddLine({{10, 2.5f}, {7, 1.2f}, {4.5f, -0.3f}});

    // The dropper: a looping clip whose frame event lets the next ball fall.
    auto& dropper = worldEntity.AddComponent<gfx::Animator>();
    gfx::AnimatorController c;
    c.entry = "Drop";
    c.states.push_back({"Drop", 0.15f, true, "", {{0.05f, "Drop", 0}}});
    dropper.SetController(std::move(c));

    Entity& title = scene.CreateEntity("Title");
    title.GetTransform().SetLocalPosition({0, 17.f, 0});
    auto& t = title.AddComponent<gfx::Text3D>();
    t.text = "Lasso Drop";
    t.size = 2.6f;
    t.color = {1, 0.97f, 0.9f, 1};
    t.sortingOrder = 5;

    Entity& hint = scene.CreateEntity("Hint");
    hint.GetTransform().SetLocalPosition({0, 14.2f, 0});
    auto& h = hint.AddComponent<gfx::Text3D>();
    h.text = "tap to drop a ball";
    h.size = 1.0f;
    h.bold = false;
    h.color = {0.85f, 0.88f, 1, 0.8f};
    h.sortingOrder = 5;
}

}  // namespace

std::string SetupDemo(Engine& engine, app::Application& app) {
    engine.RegisterScene("Demo", BuildDemo);
    app.Render().AddOverlay(100, DrawButton);
    app.SetPointerSink([&engine](const input::PointerEvent& e) { OnPointer(engine, e); });
    return "Demo";
}

}  // namespace demo
