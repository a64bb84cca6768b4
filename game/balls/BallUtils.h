#pragma once
#include "engine/core/Math.h"

namespace eng::gfx {
class Material;
class MeshRenderer;
class ParticleEffect;
}  // namespace eng::gfx

namespace game {

// Splashes in a ball's colour: the particles keep their own saturation and brightness and take the hue.
// A colour without a hue (saturation under MinTintSaturation) leaves them as authored.
class BallUtils {
public:
    static constexpr float MinTintSaturation = 0.05f;

    // The colour is the renderer's material's "_LightColor".
    static void ColorizeParticleSystem(eng::gfx::ParticleEffect& system, const eng::gfx::MeshRenderer& meshRenderer);
    static void ColorizeParticleSystem(eng::gfx::ParticleEffect& system, const eng::gfx::Material& material);
    static void ColorizeParticleSystem(eng::gfx::ParticleEffect& system, eng::Color color);

    // Hue, saturation and value, each in [0, 1].
    static eng::Vec3 ToHsv(eng::Color c);
    static eng::Color FromHsv(eng::Vec3 hsv);
};

}  // namespace game
