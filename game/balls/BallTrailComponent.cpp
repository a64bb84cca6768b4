/*
 * Ties a trail to its ball's speed: each physics step decides whether it emits and how long it
 * lasts, starting from a default time remembered earlier.
 */
#include "game/balls/BallTrailComponent.h"

#include <algorithm>

#include "engine/core/Entity.h"

namespace game {

void BallTrailComponent::OnCreate() {
    // An already assigned trail wins over the one on the entity.
    if (!trail) trail = GetComponent<eng::gfx::TrailRenderer>();
    if (eng::gfx::TrailRenderer* t = trail.Get()) _defaultTime = t->time;
}

void BallTrailComponent::SetColor(eng::Color c) {
    eng::gfx::TrailRenderer* t = trail.Get();
    if (!t) return;
    t->startColor = {c.r, c.g, c.b, t->startColor.a};
    t->endColor = {c.r, c.g, c.b, 0};
    // Taken once: a look applied to a fast ball would otherwise make its stretched length the default.
    if (_defaultTime <= 0) _defaultTime = t->time;
}

void BallTrailComponent::SetWidth(float width) {
    if (eng::gfx::TrailRenderer* t = trail.Get()) t->widthMultiplier = 0.7f * width;
}

void BallTrailComponent::ForcePause() {
    if (eng::gfx::TrailRenderer* t = trail.Get()) t->emitting = false;
    // Without the flag, the next PhysicsStep could turn emission back on.
    _forcePaused = true;
}

void BallTrailComponent::PhysicsStep(float) {
    eng::gfx::TrailRenderer* t = trail.Get();
    eng::phys::Body* body = rigidbody.Get();
    if (_forcePaused || !t || !body) return;
    const float s = body->Velocity().LengthSquared();
    t->emitting = s >= MinVelocitySquared;
    // Squared speed 25 gives 1.25 times the default; from 50 up it stays at 1.5 times.
    if (t->emitting) t->time = _defaultTime * (1.f + 0.5f * std::min(s / 50.f, 1.f));
}

}  // namespace game
