/*
 * Gives the tween tests a running engine with a tween system attached, and shortcuts to create
 * entities and step frames. Each test gets a fresh pair, so no tweens carry over between tests.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweens.h"

// A headless engine with its tween system; frames of 1/16 s so that times add up exactly.
class TweenFixture : public ::testing::Test {
protected:
    // A power of two, so sums of frames have no rounding error.
    static constexpr float Dt = 1.f / 16.f;

    TweenFixture() { engine.AddSystem(tweens); }

    eng::Entity& NewEntity(const char* name = "e") { return engine.ActiveScene().CreateEntity(name); }
    void Frames(int n) { engine.Advance(n, Dt); }
    eng::Scene& GetScene() { return engine.ActiveScene(); }

    eng::Engine engine;
    // Declared after the engine, so it is destroyed first.
    eng::tw::Tweens tweens;
};

inline void ExpectNear(eng::Vec3 a, eng::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
