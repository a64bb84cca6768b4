/*
 * Recolours particle effects to match a ball. A renderer's first material yields a colour, the
 * colour yields a hue, and that hue replaces the one in the effect's two start colours. The round
 * trip through ToHsv and FromHsv keeps each start colour's saturation and value, so pale and dark
 * particles stay distinct.
 */
#include "game/balls/BallUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/balls/ShaderUtils.h"

namespace game {

eng::Vec3 BallUtils::ToHsv(eng::Color c) {
    const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
    const float d = max - min;
    float h = 0;
    // In a grey the channels are equal: the hue stays 0 and the division by d is skipped.
    if (d > 0) {
        if (max == c.r)
            h = std::fmod((c.g - c.b) / d, 6.f);
        else if (max == c.g)
            h = (c.b - c.r) / d + 2;
        else
            h = (c.r - c.g) / d + 4;
        h /= 6;
        // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which
        // wraps to 0.917.
        if (h < 0) h += 1;
    }
    return {h, max > 0 ? d / max : 0, max};
}

eng::Color BallUtils::FromHsv(eng::Vec3 hsv) {
    const float h = (hsv.x - std::floor(hsv.x)) * 6, s = hsv.y, v = hsv.z;
    // c is the strongest channel above the base m, x the second: hue 0.5 at full saturation and
    // value gives h = 3, c = 1, x = 1, which is cyan.
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}

void BallUtils::ColorizeParticleSystem(eng::gfx::ParticleEffect& system, eng::Color color) {
    const eng::Vec3 tint = ToHsv(color);
    // White, grey and black have no hue to give (theirs reads as red): the particles keep their own colours.
    if (tint.y < MinTintSaturation || tint.z <= 0) return;
    const float hue = tint.x;
    auto recolor = [hue](eng::Color particle) {
        const eng::Vec3 hsv = ToHsv(particle);
        return FromHsv({hue, hsv.y, hsv.z});
    };
    system.startColor.min = recolor(system.startColor.min);
    system.startColor.max = recolor(system.startColor.max);
}

void BallUtils::ColorizeParticleSystem(eng::gfx::ParticleEffect& system, const eng::gfx::Material& material) {
    ColorizeParticleSystem(system, material.GetColor(ShaderUtils::ShaderPropColor()));
}

void BallUtils::ColorizeParticleSystem(eng::gfx::ParticleEffect& system, const eng::gfx::MeshRenderer& meshRenderer) {
    if (const eng::gfx::Material* m = meshRenderer.SharedMaterial(0)) ColorizeParticleSystem(system, *m);
}

}  // namespace game
