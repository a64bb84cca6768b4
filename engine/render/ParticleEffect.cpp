/*
 * Simulates particles: Play() starts a clock, and Update() advances it, emits what the bursts and
 * the rate owe for that stretch, then ages and moves the live particles. Emission of any kind ends
 * in EmitOne(), which enforces maxParticles. Particles are placed in world space at birth, so
 * moving the transform later affects only new ones.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace eng::gfx {

void ParticleEffect::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    if (!_seeded) {
        // Deterministic per run: the global seed and the creation order.
        _rng.Seed(Rng::GlobalSeed() * 7919u + InstanceId());
        _seeded = true;
    }
    _playing = true;
    _started = true;
    _time = 0;
    _rateCarry = 0;
    // The lower bound is exclusive, so -1 lets bursts at time 0 fire now, and the first Update(),
    // starting from 0, does not repeat them.
    FireBursts(-1, 0);
}

void ParticleEffect::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleEffect::Emit(int count) {
    if (!_seeded) {
        _rng.Seed(Rng::GlobalSeed() * 7919u + InstanceId());
        _seeded = true;
    }
    _started = true;
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEffect::EmitOne() {
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    const Transform& t = GetTransform();
    float half = shapeArc * 0.5f;
    // 90 degrees is local up; an arc of 360 gives angles from -90 to 270.
    float angle = 90 + (half > 0 ? _rng.Range(-half, half) : 0.f);  // around local up
    Vec3 localDir{std::cos(angle * Deg2Rad), std::sin(angle * Deg2Rad), 0};
    Vec3 dir = t.TransformDirection(localDir);
    Particle p;
    // The square root spreads points evenly over the disc: a value of 0.25 gives half the radius,
    // which encloses a quarter of the area.
    float r = shapeRadius > 0 ? shapeRadius * std::sqrt(_rng.Value()) : 0.f;
    p.position = t.TransformPoint(shapePosition) + dir * r;
    p.velocity = dir * startSpeed.Pick(_rng);
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(startLifetime.Pick(_rng), 1e-3f);
    p.size = startSize.Pick(_rng);
    p.rotation = startRotation.Pick(_rng);
    p.color = startColor.Pick(_rng);
    _particles.push_back(p);
}

void ParticleEffect::FireBursts(float from, float to) {
    for (const Burst& b : bursts)
        if (b.time > from && b.time <= to)
            for (int i = 0; i < b.count; ++i) EmitOne();
}

void ParticleEffect::Update(float dt) {
    if (dt <= 0) return;
    if (_playing) {
        float from = _time;
        _time += dt;
        // Emission ends at duration even when the step overshoots: from 0.9 with dt 0.2 and
        // duration 1, only 0.1 counts.
        float end = std::min(_time, duration);
        FireBursts(from, end);
        // Fractions carry over: rate 10 over 0.25 s owes 2.5, so two are emitted and 0.5 waits.
        _rateCarry += rateOverTime * (end - from);
        while (_rateCarry >= 1) {
            EmitOne();
            _rateCarry -= 1;
        }
        if (_time >= duration) {
            if (loop && duration > 0) {
                // The overshoot is kept, so 1.1 becomes 0.1 and the new round's bursts up to 0.1
                // fire at once.
                _time -= duration;
                FireBursts(-1, _time);
            } else {
                _playing = false;
            }
        }
    }
    const Vec3 gravity{0, -9.81f * gravityModifier, 0};
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and `i` stays so that it is updated too; order is
            // not kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        // velocityOverLifetime shifts the position without building up in the velocity.
        p.position += (p.velocity + velocityOverLifetime) * dt;
        ++i;
    }
    if (stopAction == ParticleStopAction::Destroy && _started && !IsAlive() && !GetEntity().PendingDestroy())
        GetScene().Destroy(GetEntity());
}

Color ParticleEffect::CurrentColor(const Particle& p) const {
    Color g = colorOverLifetime.Evaluate(p.age / p.lifetime);
    return {p.color.r * g.r, p.color.g * g.g, p.color.b * g.b, p.color.a * g.a};
}

float ParticleEffect::CurrentSize(const Particle& p) const { return p.size * sizeOverLifetime.Evaluate(p.age / p.lifetime); }

}  // namespace eng::gfx
