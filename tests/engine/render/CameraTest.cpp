/*
 * Checks that a camera's conversions between screen pixels and world points undo each other and
 * agree with its rays, for both projections and several screen shapes and poses. Further tests
 * cover the visible width at a given distance, the aspect ratio and the choice of main camera. The
 * screen size is static state that outlives a test, so tests that change it set it to 540 × 1170
 * at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace eng;
using namespace eng::gfx;

namespace {

struct CameraCase {
    bool orthographic;
    int width, height;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
};

class CameraConversion : public ::testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override {
        const CameraCase& c = GetParam();
        Screen::SetSize(c.width, c.height);
        Entity& e = engine.ActiveScene().CreateEntity("cam");
        e.GetTransform().SetLocalPosition(c.cameraPosition);
        e.GetTransform().SetLocalEulerAngles(c.cameraEuler);
        camera = &e.AddComponent<Camera>();
        camera->orthographic = c.orthographic;
        camera->fieldOfView = 55;
        camera->orthographicSize = 21.3f;
    }
    void TearDown() override { Screen::SetSize(540, 1170); }
    Engine engine;
    // Points at a component created through the engine's scene; the fixture must not delete it.
    Camera* camera = nullptr;
};

TEST_P(CameraConversion, ScreenToWorldAndBackIsExact) {
    const float depth = 40.5f;
    for (Vec2 s : {Vec2{0, 0}, Vec2{137.5f, 900}, Vec2{1, 1}, Vec2{333, 12}}) {
        // The samples are laid out for 540 × 1170 and stretched to the case's screen: (137.5, 900)
        // becomes (275, 1846.2) on 1080 × 2400.
        Vec2 px{s.x * static_cast<float>(GetParam().width) / 540.f, s.y * static_cast<float>(GetParam().height) / 1170.f};
        Vec3 world = camera->ScreenToWorldPoint(px, depth);
        Vec3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, px.x, 1e-3f);
        EXPECT_NEAR(back.y, px.y, 1e-3f);
        // The z of a screen point carries the depth, which is why the loop below can pass the
        // whole result back without a separate distance.
        EXPECT_NEAR(back.z, depth, 1e-3f);
    }
    for (Vec3 w : {Vec3{0, 0, 0}, Vec3{-7.5f, 12, 0}, Vec3{3, -20, 2.5f}}) {
        Vec3 s = camera->WorldToScreenPoint(w);
        Vec3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, w.x, 1e-3f);
        EXPECT_NEAR(back.y, w.y, 1e-3f);
        EXPECT_NEAR(back.z, w.z, 1e-3f);
    }
}

TEST_P(CameraConversion, RayThroughAScreenPointHitsItsWorldPoint) {
    Vec2 px{static_cast<float>(GetParam().width) * 0.2f, static_cast<float>(GetParam().height) * 0.7f};
    Vec3 target = camera->ScreenToWorldPoint(px, 30);
    Ray ray = camera->ScreenPointToRay(px);
    // The cross product of parallel vectors is zero, and its length grows with the distance to the
    // target, so the tolerance is scaled by that distance.
    Vec3 toTarget = target - ray.origin;
    // The target lies on the ray.
    EXPECT_NEAR(Cross(toTarget, ray.direction).Length(), 0, 1e-3f * toTarget.Length());
    // Parallel vectors may still point opposite ways; a positive dot product puts the target ahead
    // of the origin.
    EXPECT_GT(Dot(toTarget, ray.direction), 0);
}

// Each projection has a turned camera among its cases, so an error in applying the rotation cannot
// hide behind an axis-aligned view.
INSTANTIATE_TEST_SUITE_P(AspectsAndProjections, CameraConversion,
                         ::testing::Values(CameraCase{false, 540, 1170, {0, 17, -40.5f}, {}},
                                           CameraCase{false, 1080, 2400, {2, -31, -40.5f}, {}},
                                           CameraCase{false, 1536, 2048, {0, 0, -40.5f}, {10, -5, 3}},
                                           CameraCase{true, 540, 1170, {0, 12, -40.5f}, {}},
                                           CameraCase{true, 1920, 1080, {1, 2, -10}, {0, 0, 30}}));

TEST(Camera, PlayPlaneFrameFollowsFovDistanceAndAspect) {
    Engine engine;
    Screen::SetSize(1080, 1920);
    Entity& e = engine.ActiveScene().CreateEntity("cam");
    e.GetTransform().SetLocalPosition({0, 12, -40.5f});
    auto& cam = e.AddComponent<Camera>();
    // Turns a horizontal half-angle of 16.5° into the full vertical angle the camera takes: tan
    // 16.5° / 0.5625 ≈ 0.527, whose arctangent is about 27.8°, so the field of view is about
    // 55.5°.
    cam.fieldOfView = 2 * std::atan(std::tan(16.5f * Deg2Rad) / (1080.f / 1920.f)) * Rad2Deg;
    EXPECT_FLOAT_EQ(cam.Aspect(), 1080.f / 1920.f);
    // The screen centre is on the camera axis; the right edge at z = 0 is 40.5 tan 16.5° ≈ 12 to the side.
    Vec3 centre = cam.ScreenToWorldPoint({540, 960}, 40.5f);
    EXPECT_NEAR(centre.x, 0, 1e-4f);
    EXPECT_NEAR(centre.y, 12, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    Vec3 right = cam.ScreenToWorldPoint({1080, 960}, 40.5f);
    EXPECT_NEAR(right.x, 40.5f * std::tan(16.5f * Deg2Rad), 1e-3f);
    Vec3 top = cam.ScreenToWorldPoint({540, 0}, 40.5f);
    EXPECT_GT(top.y, 12);  // screen y runs down, world y up

    // A set aspect wins over the screen's until reset.
    cam.SetAspect(0.45f);
    EXPECT_FLOAT_EQ(cam.Aspect(), 0.45f);
    cam.ResetAspect();
    Screen::SetSize(1080, 2400);
    EXPECT_FLOAT_EQ(cam.Aspect(), 0.45f);
    Screen::SetSize(540, 1170);
}

TEST(Camera, MainPrefersTheTaggedEnabledCamera) {
    Engine engine;
    Entity& a = engine.ActiveScene().CreateEntity("a");
    auto& first = a.AddComponent<Camera>();
    Entity& b = engine.ActiveScene().CreateEntity("b");
    b.SetTag("MainCamera");
    auto& tagged = b.AddComponent<Camera>();
    // The tag decides here, since the untagged camera was created first.
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    // Takes effect without a frame and leaves "first" dangling. The remaining camera has the tag
    // but is disabled, so the result is null.
    engine.ActiveScene().DestroyImmediate(a);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
