/*
 * Sets up the engine systems for the demo and registers a scene that is built wholly in code:
 * camera, playfield, dropper, titles and a canvas with a restart button. SetupDemo has to run
 * first, because it creates the systems and gives the application its pointer sink and its
 * teardown function. Taps travel from that sink to the input system and on to the tap surface,
 * which turns the screen position into a world point and asks DemoBalls for a ball. Restarting
 * loads the same scene by name, which builds everything anew.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>

#include "app/DemoBalls.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/app/EngineSystems.h"
#include "engine/core/Entity.h"
#include "engine/input/IPointerHandler.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace demo {
using namespace eng;
namespace {

constexpr float CameraDistance = 40.5f;
constexpr float TargetHorizontalFov = 33.f;
const Vec2 Gravity{0, -20};

// Created by SetupDemo and released by TeardownDemo. It sits outside the scene, so it stays in
// place when the restart button loads the scene again.
std::unique_ptr<EngineSystems> g_systems;

// Keeps the playfield's width on any portrait screen.
class DemoCameraFit : public Component {
public:
    // Fitted again every frame, so a change of the window's shape takes effect without an event.
    // OnEnable does the same so that the first frame is right already.
    void Update(float) override { Fit(); }
    void OnEnable() override { Fit(); }
    void Fit() {
        if (auto* cam = GetComponent<gfx::Camera>()) {
            // fieldOfView is the vertical angle, so it is derived from the wanted horizontal one
            // by dividing its half-angle tangent by the aspect. At 1080 x 1920 the 33 degrees
            // become about 55.5, and at an aspect of 0.45 about 66.7. Screens wider than 1080 x
            // 1920 are capped at that ratio and simply show more at the sides.
            float a = std::min(1080.f / 1920.f, cam->Aspect());
            cam->fieldOfView = 2 * std::atan(std::tan(TargetHorizontalFov * 0.5f * Deg2Rad) / a) * Rad2Deg;
        }
    }
};

// The full-screen surface under the button: a press drops a ball where it lands on the play plane.
class DemoTapSurface : public Component, public input::IPointerHandler {
public:
    Ref<DemoBalls> balls;
    void OnPointerDown(const input::PointerEventData& e) override {
        // Both can be missing, for example when the balls' component is already destroyed, and
        // then the press does nothing.
        gfx::Camera* cam = gfx::Camera::Main();
        DemoBalls* target = balls.Get();
        if (!cam || !target) return;
        // The play plane is at z = 0 and the camera stands at a negative z looking towards it, so
        // the distance is the negated z: 40.5 for the camera built below.
        float depth = -cam->GetTransform().Position().z;
        target->SpawnBall(cam->ScreenToWorldPoint(e.position, depth).XY());
    }
};

// Without a size the rectangle fills its parent. A positive width replaces the stretched anchors
// with a centred rectangle of exactly that size; only the width is tested, so both values have to
// be given together.
ui::RectTransform& AddRect(Entity& e, Vec2 size, Vec2 offset = {}) {
    auto& r = e.AddComponent<ui::RectTransform>();
    r.Stretch();
    if (size.x > 0) {
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        r.sizeDelta = size;
    }
    r.anchoredPosition = offset;
    return r;
}

ui::Image& AddImage(Scene& scene, Entity& parent, const char* name, Color color, float cornerRadius,
                    Vec2 size = {}, Vec2 offset = {}) {
    Entity& e = scene.CreateEntity(name, &parent);
    AddRect(e, size, offset);
    auto& image = e.AddComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

// Fills the parent and moves the whole rectangle by the offset, so the same text can be placed
// twice with a small shift.
void AddLabel(Scene& scene, Entity& parent, const char* name, Color color, float fontSize, Vec2 offset) {
    Entity& e = scene.CreateEntity(name, &parent);
    AddRect(e, {}, offset);
    auto& text = e.AddComponent<ui::Text>();
    text.text = "RESTART";
    text.bold = true;
    text.richText = false;
    text.wrap = false;
    text.fontSize = fontSize;
    text.color = color;
}

Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, 1};
}

// The screen canvas: the tap surface and, on top, the restart button at the bottom.
void BuildUi(Scene& scene, DemoBalls& balls) {
    Entity& canvasEntity = scene.CreateEntity("Canvas");
    canvasEntity.AddComponent<ui::Canvas>();
    canvasEntity.AddComponent<ui::RectTransform>();

    // Fully transparent and without a size, so it covers the canvas unseen. It is created before
    // the button, which puts the button after it among the canvas's children.
    AddImage(scene, canvasEntity, "TapSurface", {0, 0, 0, 0}, 0)
        .GetEntity()
        .AddComponent<DemoTapSurface>()
        .balls = balls;

    constexpr Vec2 Size{497, 145};
    constexpr float Radius = Size.y * 0.45f;
    Entity& restart = scene.CreateEntity("Restart", &canvasEntity);
    auto& rect = restart.AddComponent<ui::RectTransform>();
    // Both anchors share one point, a tenth of the way up the screen, so the button keeps its
    // fixed size on screens of any shape.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.1f};
    rect.sizeDelta = Size;
    AddImage(scene, restart, "Shadow", Rgb(120, 40, 10), Radius, Size, {0, -Size.y * 0.09f});
    // The face has no size and so fills the button. The shine that follows is 0.62 of the height
    // and is moved up by 0.19, half of the remaining 0.38, so its top edge meets the face's: 44.95
    // + 27.55 = 72.5, half of 145.
    ui::Image& face = AddImage(scene, restart, "Face", Rgb(250, 135, 35), Radius);
    // The upper part is lighter: the old gradient, in two steps.
    AddImage(scene, restart, "Shine", Rgb(255, 196, 70), Radius, {Size.x, Size.y * 0.62f},
             {0, Size.y * 0.19f})
        .raycastTarget = false;
    // Created before the real label and 5.8 units lower (0.04 of 145), so that it shows as a
    // shadow behind it.
    AddLabel(scene, restart, "LabelShadow", Rgb(150, 60, 10), Size.y * 0.48f, {0, -Size.y * 0.04f});
    AddLabel(scene, restart, "Label", Color::White(), Size.y * 0.48f, {});
    auto& button = restart.AddComponent<ui::Button>();
    button.targetGraphic = face;
    // Captures nothing, so it holds no reference to entities that go away when the scene is loaded
    // again.
    button.OnClick.Add([] { Engine::Get().LoadScene("Demo"); });
}

void BuildDemo(Scene& scene) {
    Entity& camera = scene.CreateEntity("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetLocalPosition({0, 2, -CameraDistance});
    auto& cam = camera.AddComponent<gfx::Camera>();
    cam.backgroundColor = {0.20f, 0.22f, 0.42f, 1};
    camera.AddComponent<DemoCameraFit>();

    Entity& worldEntity = scene.CreateEntity("World");
    auto& balls = worldEntity.AddComponent<DemoBalls>();
    // Samples a parabola at 21 points from x = -10 to 10. It is lowest at y = -9 in the middle and
    // rises to -3.5 at both ends, where 0.055 * 100 = 5.5 is added, so balls roll inwards.
    std::vector<Vec2> bowl;
    for (int i = 0; i <= 20; ++i) {
        float x = -10.f + static_cast<float>(i);
        bowl.push_back({x, -9.f + 0.055f * x * x});
    }
    balls.AddLine(bowl);
    balls.AddLine({{-10, 6.5f}, {-6, 5}, {-2.5f, 3.2f}});
    balls.AddLine({{10, 2.5f}, {7, 1.2f}, {4.5f, -0.3f}});
    // Side walls keep the balls in view.
    balls.AddWall({-11.4f, -40}, {-11.4f, 40});
    balls.AddWall({11.4f, -40}, {11.4f, 40});

    // The dropper: a looping clip whose frame event lets the next ball fall.
    auto& dropper = worldEntity.AddComponent<gfx::Animator>();
    gfx::AnimatorController c;
    // The entry has to name a state of the list below.
    c.entry = "Drop";
    // The event's name must stay the one DemoBalls::OnAnimationEvent tests for. The animator is on
    // the same entity as DemoBalls, which is how the event gets there.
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

    // Comes last because the tap surface needs the DemoBalls component made above.
    BuildUi(scene, balls);
}

}  // namespace

std::string SetupDemo(Engine& engine, app::Application& app) {
    EngineSystems::Settings settings;
    settings.openAudioDevice = false;  // the demo makes no sound
    settings.tweenSeed = static_cast<std::uint32_t>(app.Seed());
    // Must come before the calls below, which all work on the systems created here.
    g_systems = std::make_unique<EngineSystems>(engine, settings);
    g_systems->Physics().SetGravity(Gravity);
    g_systems->Physics().SetAutoSimulate(true);
    g_systems->AttachUi(app.Render());
    // The sink keeps a reference to the input system owned by g_systems, so it may be used only
    // until TeardownDemo releases the systems.
    app.SetPointerSink([&input = g_systems->Input()](const input::PointerEvent& e) { input.Feed(e); });
    engine.RegisterScene("Demo", BuildDemo);
    app.SetTeardown(TeardownDemo);
    // The returned name has to match the registered scene, and the restart button uses the same
    // one.
    return "Demo";
}

void TeardownDemo(Engine& engine) {
    // Makes a second call, or a call without a setup before it, do nothing.
    if (!g_systems) return;
    // Both scenes are emptied while the systems still exist, because components may need them when
    // they are destroyed. Releasing the systems first would leave those components without them.
    engine.ActiveScene().Clear();
    engine.PersistentScene().Clear();
    g_systems.reset();
}

}  // namespace demo
