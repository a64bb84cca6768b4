#pragma once
// Internal to the physics layer: small helpers over the solver shared by the world's files.
#include <box2d/box2d.h>

#include <utility>

#include "engine/core/Math.h"

namespace eng::phys {

template <class F>
struct QueryCallback final : b2QueryCallback {
    explicit QueryCallback(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    F fn;
};
template <class F>
QueryCallback<F> MakeQuery(F f) {
    return QueryCallback<F>(std::move(f));
}

template <class F>
struct RayCallback final : b2RayCastCallback {
    explicit RayCallback(F f) : fn(std::move(f)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return fn(fixture, point, normal, fraction);
    }
    F fn;
};
template <class F>
RayCallback<F> MakeRay(F f) {
    return RayCallback<F>(std::move(f));
}

// The angle equal to `target` modulo a full turn that is nearest to `current` (no jumps for joints).
float NearestAngle(float current, float target);

b2AABB BoxAround(Vec2 c, float r);

// Manifold of two pieces in the world; the normal points from `fa` to `fb`. Edge pairs have none.
int CollideFixtures(const b2Fixture* fa, const b2Fixture* fb, b2WorldManifold& wm);

}  // namespace eng::phys
