#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <functional>
#include <vector>

#include "BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace eng;
using namespace eng::gfx;

namespace {

// A 90 × 195 software target looking at the play plane from z = -20.
struct SoftwareTarget : ::testing::Test {
    Engine engine;
    RenderSystem render;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 90, 195, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    std::shared_ptr<Mesh> sphere = std::make_shared<Mesh>();

    void SetUp() override {
        ASSERT_TRUE(target);
        engine.AddSystem(render);
        Entity& cam = engine.ActiveScene().CreateEntity("cam");
        cam.GetTransform().SetLocalPosition({0, 0, -20});
        cam.AddComponent<Camera>().backgroundColor = Color::Black();
        MeshBuilder::Sphere(*sphere, 2, 16, 12);
    }
    void TearDown() override {
        render.SetTarget(nullptr);
        engine.RemoveSystem(render);
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
        Screen::SetSize(540, 1170);
    }
    MeshRenderer& Ball(Vec3 at, Color color, int order = 0) {
        Entity& e = engine.ActiveScene().CreateEntity("ball");
        e.GetTransform().SetLocalPosition(at);
        auto& r = e.AddComponent<MeshRenderer>();
        r.SetSharedMesh(sphere);
        auto m = std::make_shared<Material>(ShaderKind::Unlit);
        m->SetMainColor(color);
        r.SetSharedMaterial(m);
        r.sortingOrder = order;
        return r;
    }
    SDL_Color Pixel(int x, int y) {
        SDL_RenderFlush(target);
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    SDL_Color Centre() { return Pixel(45, 97); }
};

TEST_F(SoftwareTarget, NearerObjectsCoverFartherOnes) {
    Ball({0, 0, 0}, {1, 0, 0, 1});
    auto& blue = Ball({0, 0, 4}, {0, 0, 1, 1});
    render.SetTarget(target);
    engine.Frame(1.f / 60);
    EXPECT_GT(Centre().r, 200);
    EXPECT_LT(Centre().b, 50);
    blue.GetTransform().SetLocalPosition({0, 0, -4});
    render.DrawFrame();
    EXPECT_GT(Centre().b, 200);
    EXPECT_LT(Centre().r, 50);
    EXPECT_GT(render.Stats().triangles, 0);
    // A higher sorting order draws later whatever the depth.
    blue.sortingOrder = -1;
    render.DrawFrame();
    EXPECT_GT(Centre().r, 200);
}

TEST_F(SoftwareTarget, OnlyFrontFacesAndVisibleRenderersDraw) {
    sphere->sphereRadius = 0;  // an ordinary mesh, drawn triangle by triangle
    auto& ball = Ball({0, 0, 0}, {0, 1, 0, 1});
    render.SetTarget(target);
    render.DrawFrame();
    int all = render.Stats().triangles;
    // Roughly half of a sphere faces the camera.
    EXPECT_LT(all, static_cast<int>(sphere->Triangles().size() / 3) * 6 / 10);
    ball.doubleSided = true;
    render.DrawFrame();
    EXPECT_GT(render.Stats().triangles, all);
    ball.SetEnabled(false);
    render.DrawFrame();
    EXPECT_EQ(render.Stats().renderers, 0);
    EXPECT_LT(Centre().g, 50);
}

TEST_F(SoftwareTarget, SpheresDrawAsOnePicturePerLookInOneCallEach) {
    Ball({-3, 4, 0}, {1, 0, 0, 1});
    Ball({3, 4, 0}, {1, 0, 0, 1});
    Ball({0, -4, 0}, {0, 0, 1, 1});
    render.SetTarget(target);
    render.DrawFrame();
    EXPECT_EQ(render.Stats().sprites, 3);
    EXPECT_EQ(render.Stats().batches, 2);  // one per look
    EXPECT_EQ(render.Stats().triangles, 6);
    const int up = 97 - 34, down = 97 + 34;  // about 8.4 pixels per unit on the play plane
    EXPECT_GT(Pixel(45 - 25, up).r, 200);
    EXPECT_GT(Pixel(45 + 25, up).r, 200);
    EXPECT_GT(Pixel(45, down).b, 200);
    EXPECT_LT(Centre().r + Centre().b, 20);  // between the balls: background
}

TEST_F(SoftwareTarget, AFadingSphereKeepsItsPictureAndAStretchedOneIsAMesh) {
    auto& ball = Ball({0, 0, 0}, {1, 0, 0, 0.5f});
    render.SetTarget(target);
    render.DrawFrame();
    EXPECT_EQ(render.Stats().sprites, 1);
    EXPECT_NEAR(Centre().r, 128, 3);  // half over black
    ball.GetTransform().SetLocalScale({1, 2, 1});
    render.DrawFrame();
    EXPECT_EQ(render.Stats().sprites, 0);
    EXPECT_GT(render.Stats().triangles, 20);
    EXPECT_NEAR(Pixel(45, 97 - 25).r, 128, 3);  // inside the stretched ball, outside the round one
}

// Unchanging opaque meshes are drawn from a picture of their own from the third frame on, pixel for pixel
// what their triangles give; a change of pose, colour or mesh redraws them from triangles.
TEST_F(SoftwareTarget, UnchangingMeshesDrawFromPicturesThatMatchTheirTriangles) {
    auto box = std::make_shared<Mesh>();
    MeshBuilder::Box(*box, {3, 2, 1});
    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    lit->SetMainColor({0.2f, 0.7f, 0.3f, 1});
    std::vector<MeshRenderer*> meshes;
    for (Vec3 at : {Vec3{-2.5f, 5, 0}, Vec3{2, 0.5f, 1}, Vec3{0, -6, -1}}) {
        Entity& e = engine.ActiveScene().CreateEntity("box");
        e.GetTransform().SetLocalPosition(at);
        e.GetTransform().SetLocalEulerAngles({20, 35, 10});
        auto& r = e.AddComponent<MeshRenderer>();
        r.SetSharedMesh(box);
        r.SetSharedMaterial(lit);
        meshes.push_back(&r);
    }
    auto translucent = std::make_shared<Material>(ShaderKind::Lit);
    translucent->SetMainColor({1, 0.2f, 0.2f, 0.5f});
    Entity& glass = engine.ActiveScene().CreateEntity("glass");
    glass.GetTransform().SetLocalPosition({1, 3, -2});
    auto& glassRenderer = glass.AddComponent<MeshRenderer>();
    glassRenderer.SetSharedMesh(box);
    glassRenderer.SetSharedMaterial(translucent);
    render.SetTarget(target);
    auto pixels = [&] {
        SDL_RenderFlush(target);
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return std::vector<Uint8>(p, p + surface->pitch * surface->h);
    };
    // What every triangle drawn every frame gives, after each change.
    auto reference = [&] {
        render.SetMeshPictures(false);
        render.DrawFrame();
        auto out = pixels();
        render.SetMeshPictures(true);
        return out;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes{
        {"nothing", [] {}},
        {"a pose", [&] { meshes[1]->GetTransform().SetLocalPosition({1.5f, 0.5f, 1}); }},
        {"a colour", [&] { meshes[0]->params.SetColor("_Color", {0.9f, 0.5f, 0.1f, 1}); }},
        {"the mesh", [&] { box->vertices[0] = box->vertices[0] * 1.5f; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        const auto expected = reference();
        render.DrawFrame();  // changed since the picture: triangles
        EXPECT_EQ(render.Stats().pictures, 0);
        render.DrawFrame();  // the same twice running: the picture is made
        EXPECT_EQ(render.Stats().pictures, 3);
        render.DrawFrame();
        EXPECT_EQ(render.Stats().pictures, 3);  // the translucent box stays triangles
        EXPECT_TRUE(pixels() == expected);
    }
    // Off: every triangle again.
    render.SetMeshPictures(false);
    render.DrawFrame();
    EXPECT_EQ(render.Stats().pictures, 0);
}

// Emission switched off and on leaves gaps: a trail laid left to right (slightly rising), on for 2
// units, off for 2, on, off, shows two dashes with dark between and after them.
TEST_F(SoftwareTarget, ATrailSwitchedOffAndOnDrawsDashesWithGaps) {
    Entity& e = engine.ActiveScene().CreateEntity("trail");
    auto at = [](float x) { return Vec3{x, 0.25f * x, 0}; };
    e.GetTransform().SetLocalPosition(at(-4));
    auto& trail = e.AddComponent<TrailRenderer>();
    trail.time = 100;
    trail.startWidth = trail.endWidth = 1;
    trail.startColor = trail.endColor = Color::White();
    for (int f = 0; f < 80; ++f) {
        trail.emitting = (f / 20) % 2 == 0;
        engine.Frame(1.f / 60);
        e.GetTransform().SetLocalPosition(at(-4 + 0.1f * static_cast<float>(f + 1)));
    }
    render.SetTarget(target);
    render.DrawFrame();
    // About 8.4 pixels per unit around the centre column 45.
    auto pixel = [&](float x) { return Pixel(45 + static_cast<int>(x * 8.4f), 97 - static_cast<int>(0.25f * x * 8.4f)); };
    for (float x : {-3.f, 1.f}) EXPECT_GT(pixel(x).r, 200) << "dash at " << x;
    for (float x : {-1.f, 3.f}) EXPECT_LT(pixel(x).r, 30) << "gap at " << x;
}

// A material's main texture repeats over the mesh's UVs: a quad with u over 0..2 and v over 0..1 shows a
// picture of four quarters (red, blue over green, yellow) twice side by side, upright, drawn from triangles and from
// its fixed picture alike.
TEST_F(SoftwareTarget, AMainTextureRepeatsOverTheMeshUvs) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Textures");
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 colours[4] = {SDL_MapRGBA(png->format, 255, 0, 0, 255), SDL_MapRGBA(png->format, 0, 0, 255, 255),
                               SDL_MapRGBA(png->format, 0, 255, 0, 255), SDL_MapRGBA(png->format, 255, 255, 0, 255)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) static_cast<Uint32*>(png->pixels)[y * png->pitch / 4 + x] = colours[(y / 4) * 2 + x / 4];
    ASSERT_EQ(IMG_SavePNG(png, (folder.Path() / "Textures" / "Four.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    ui::Sprite::SetResourceRoot(folder.Path().string());
    ui::Sprite* texture = ui::Sprite::Load("Textures/Four");
    ui::Sprite::SetResourceRoot(std::string(LASSODROP_CONTENT_DIR) + "/resources");
    ASSERT_NE(texture, nullptr);

    auto quad = std::make_shared<Mesh>();
    MeshBuilder::Quad(*quad, 8, 8);
    for (Vec2& uv : quad->uv) uv.x *= 2;
    auto material = std::make_shared<Material>(ShaderKind::Unlit);
    material->SetMainColor(Color::White());
    material->SetMainTexture(texture);
    Entity& e = engine.ActiveScene().CreateEntity("tiles");
    auto& r = e.AddComponent<MeshRenderer>();
    r.SetSharedMesh(quad);
    r.SetSharedMaterial(material);
    render.SetTarget(target);
    // About 8.4 pixels per unit: the quad spans columns 11..79 and rows 63..131; each copy is 34 wide.
    auto expectCopies = [&] {
        for (int copy = 0; copy < 2; ++copy) {
            SCOPED_TRACE(copy);
            const int left = 11 + 34 * copy + 8, right = 11 + 34 * copy + 25, top = 80, bottom = 114;
            const SDL_Color tl = Pixel(left, top), tr = Pixel(right, top), bl = Pixel(left, bottom), br = Pixel(right, bottom);
            EXPECT_TRUE(tl.r > 200 && tl.g < 50 && tl.b < 50) << "top left";
            EXPECT_TRUE(tr.b > 200 && tr.r < 50 && tr.g < 50) << "top right";
            EXPECT_TRUE(bl.g > 200 && bl.r < 50 && bl.b < 50) << "bottom left";
            EXPECT_TRUE(br.r > 200 && br.g > 200 && br.b < 50) << "bottom right";
        }
    };
    for (int frame = 0; frame < 3; ++frame) render.DrawFrame();
    EXPECT_EQ(render.Stats().pictures, 1);
    expectCopies();
    render.SetMeshPictures(false);
    render.DrawFrame();
    EXPECT_EQ(render.Stats().pictures, 0);
    expectCopies();
    // Without the texture the quad is plain white again.
    material->SetMainTexture(nullptr);
    render.DrawFrame();
    EXPECT_GT(Pixel(19, 80).b, 200);
}

TEST(SpriteCache, SphereIsTheShadedSurfaceWithASoftEdge) {
    SpriteLook look;
    look.shading.light = {1, 0.3f, 0.3f, 1};
    look.shading.shadow = {0.4f, 0.05f, 0.1f, 1};
    std::vector<std::uint8_t> px;
    const int size = 25;
    SpriteCache::PaintSphere(look, size, px);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(size * size * 4));
    auto at = [&](int x, int y) { return px.data() + (y * size + x) * 4; };
    // The middle faces the camera: the mesh's colour for that normal.
    Color mid = Shade(look.shading, {0, 0, -1}, {0, 0, -1});
    EXPECT_NEAR(at(12, 12)[0], mathf::Clamp01(mid.r) * 255, 2);
    EXPECT_NEAR(at(12, 12)[1], mathf::Clamp01(mid.g) * 255, 2);
    EXPECT_EQ(at(12, 12)[3], 255);
    EXPECT_EQ(at(0, 0)[3], 0);                          // outside the disc
    EXPECT_GT(at(3, 3)[3], 0);                          // the rim is partly covered
    EXPECT_LT(at(3, 3)[3], 255);
    EXPECT_GT(at(6, 5)[0] + at(6, 5)[1], at(18, 19)[0] + at(18, 19)[1]);  // lit from the upper left
    // Sizes: whole pixels for small balls, coarser steps above.
    EXPECT_EQ(SpriteCache::SizeFor(24.2f), 25);
    EXPECT_EQ(SpriteCache::SizeFor(200.f), 204);
}

// Ten points on a straight line draw as one piece that still fades from the head to the tail.
TEST_F(SoftwareTarget, AStraightTrailFadesFromHeadToTail) {
    Entity& e = engine.ActiveScene().CreateEntity("trail");
    auto& trail = e.AddComponent<TrailRenderer>();
    trail.time = 1;
    trail.startWidth = trail.endWidth = 1;
    trail.startColor = {1, 1, 1, 1};
    trail.endColor = {1, 1, 1, 0};
    for (int i = 0; i <= 10; ++i) {
        e.GetTransform().SetLocalPosition({-4.f + 0.8f * static_cast<float>(i), 0, 0});
        trail.Update(0.1f);
    }
    render.SetTarget(target);
    render.DrawFrame();
    // About 8.4 pixels a unit: x = 3, 0, -3 in the world are ages 0.125, 0.5, 0.875 of the trail.
    const int head = Pixel(70, 97).r, middle = Pixel(45, 97).r, tail = Pixel(20, 97).r;
    EXPECT_NEAR(head, 0.875 * 255, 20);
    EXPECT_NEAR(middle, 0.5 * 255, 20);
    EXPECT_NEAR(tail, 0.125 * 255, 20);
    EXPECT_LT(Pixel(45, 110).r, 30);  // outside its width
}

TEST_F(SoftwareTarget, OverlaysDrawAfterTheWorldInTheirOrder) {
    Ball({0, 0, 0}, {1, 0, 0, 1});
    std::vector<int> calls;
    render.AddOverlay(2, [&](SDL_Renderer* r, int w, int h) {
        calls.push_back(2);
        EXPECT_EQ(w, 90);
        EXPECT_EQ(h, 195);
        SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
        SDL_Rect rect{40, 90, 10, 10};
        SDL_RenderFillRect(r, &rect);
    });
    int first = render.AddOverlay(1, [&](SDL_Renderer*, int, int) { calls.push_back(1); });
    render.SetTarget(target);
    render.DrawFrame();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_GT(Centre().g, 200);
    render.RemoveOverlay(first);
    render.DrawFrame();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(SoftwareTarget, WithoutATargetNothingIsDrawn) {
    Ball({0, 0, 0}, {1, 0, 0, 1});
    engine.Advance(3, 1.f / 60);
    EXPECT_EQ(render.Stats().renderers, 0);
    EXPECT_EQ(Centre().r, 0);
}

}  // namespace
