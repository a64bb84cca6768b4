#pragma once
#include <vector>

#include "engine/content/FieldTraits.h"

#include "engine/geometry/Rng.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace eng::gfx {

// What an effect does once it has stopped and its last particle has died.
enum class ParticleStopAction { None, Destroy };

// A random float between two bounds.
struct MinMax {
    float min = 1, max = 1;
    template <class B>
    static void Describe(B& b) {
        b.Field("min", &MinMax::min).Field("max", &MinMax::max);
    }
    float Pick(Rng& rng) const { return min == max ? min : rng.Range(min, max); }
};

// A random colour between two colours.
struct MinMaxColor {
    Color min = Color::White(), max = Color::White();
    template <class B>
    static void Describe(B& b) {
        b.Field("min", &MinMaxColor::min).Field("max", &MinMaxColor::max);
    }
    Color Pick(Rng& rng) const { return min == max ? min : Lerp(min, max, rng.Value()); }
};

// Simple particles in the play plane: bursts and a steady rate, emitted from a circle over an arc
// around the transform's up direction, with gravity and colour and size over life.
class ParticleEffect : public Renderer {
public:
    struct Burst {
        float time = 0;
        int count = 10;
        template <class B>
        static void Describe(B& b) {
            b.Field("time", &Burst::time).Field("count", &Burst::count);
        }
    };

    // main
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    MinMax startLifetime{1, 1};
    MinMax startSpeed{3, 3};
    MinMax startSize{0.3f, 0.3f};
    MinMax startRotation{0, 0};  // degrees
    MinMaxColor startColor;
    float gravityModifier = 0;
    int maxParticles = 500;
    ParticleStopAction stopAction = ParticleStopAction::None;  // Destroy: a one-shot removes its entity when done
    // emission
    float rateOverTime = 0;
    std::vector<Burst> bursts;
    // shape
    float shapeRadius = 0;
    float shapeArc = 360;  // degrees, centred on the transform's up
    Vec3 shapePosition{};
    // over lifetime
    Gradient colorOverLifetime;
    Curve sizeOverLifetime;
    Vec3 velocityOverLifetime{};

    template <class B>
    static void Describe(B& b) {
        Renderer::Describe(b);
        b.Field("duration", &ParticleEffect::duration)
            .Field("loop", &ParticleEffect::loop)
            .Field("playOnAwake", &ParticleEffect::playOnAwake)
            .Field("startLifetime", &ParticleEffect::startLifetime)
            .Field("startSpeed", &ParticleEffect::startSpeed)
            .Field("startSize", &ParticleEffect::startSize)
            .Field("startRotation", &ParticleEffect::startRotation)
            .Field("startColor", &ParticleEffect::startColor)
            .Field("gravityModifier", &ParticleEffect::gravityModifier)
            .Field("maxParticles", &ParticleEffect::maxParticles)
            .Field("stopAction", &ParticleEffect::stopAction)
            .Field("rateOverTime", &ParticleEffect::rateOverTime)
            .Field("bursts", &ParticleEffect::bursts)
            .Field("shapeRadius", &ParticleEffect::shapeRadius)
            .Field("shapeArc", &ParticleEffect::shapeArc)
            .Field("shapePosition", &ParticleEffect::shapePosition)
            .Field("colorOverLifetime", &ParticleEffect::colorOverLifetime)
            .Field("sizeOverLifetime", &ParticleEffect::sizeOverLifetime)
            .Field("velocityOverLifetime", &ParticleEffect::velocityOverLifetime);
    }

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0, lifetime = 1, size = 1, rotation = 0;
        Color color;
    };

    void Play();
    // Stops emitting; live particles finish their lives unless cleared.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    // Playing or still showing particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Colour and size of a particle now (over-lifetime modules applied).
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    int ExecutionOrder() const override { return 20000; }
    void OnEnable() override;
    void Update(float dt) override;

private:
    void EmitOne();
    void FireBursts(float from, float to);
    std::vector<Particle> _particles;
    Rng _rng{0};
    bool _seeded = false;
    bool _playing = false;
    float _time = 0;
    float _rateCarry = 0;
    bool _started = false;  // played at least once, so that "done" means something
};

}  // namespace eng::gfx

LASSODROP_ENUM_NAMES(eng::gfx::ParticleStopAction, "None", "Destroy");
