/*
 * Builds an icon on the CPU by painting lit spheres and blending them onto a transparent square.
 * The style's dynamic type decides which spheres are drawn, and they go through Over, which lays
 * each one on top of what is already there, so call order is depth order. A style of another type
 * leaves the icon transparent.
 */
#include "game/balls/BallStyleIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteCache.h"
#include "game/balls/SmallBallStyleColored.h"
#include "game/balls/SmallBallStyleTemplated.h"
#include "game/balls/SmallBallStyleTextured.h"

namespace game {
namespace {
using eng::gfx::SpriteCache;
using eng::gfx::SpriteLook;

SpriteLook LookOf(const eng::gfx::Material* material) { return SpriteLook::Of(material, nullptr, eng::Quat{}); }

// Draws a sphere picture of `diameter` pixels centred at (cx, cy) over the icon.
void Over(std::vector<std::uint8_t>& icon, int size, const SpriteLook& look, float cx, float cy, float diameter) {
    // At least one pixel, however small the part is.
    const int d = std::max(1, static_cast<int>(std::lround(diameter)));
    std::vector<std::uint8_t> sphere;
    SpriteCache::PaintSphere(look, d, sphere);
    // For a 64-pixel icon the diameter 57.6 rounds to 58, and centre 32 gives a left edge at 3.
    const int x0 = static_cast<int>(std::lround(cx - static_cast<float>(d) * 0.5f));
    const int y0 = static_cast<int>(std::lround(cy - static_cast<float>(d) * 0.5f));
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            const int ix = x0 + x, iy = y0 + y;
            // Parts may stick out past the icon; those pixels are dropped.
            if (ix < 0 || iy < 0 || ix >= size || iy >= size) continue;
            const std::uint8_t* s = &sphere[static_cast<std::size_t>((y * d + x) * 4)];
            std::uint8_t* p = &icon[static_cast<std::size_t>((iy * size + ix) * 4)];
            const float a = static_cast<float>(s[3]) / 255.f, b = static_cast<float>(p[3]) / 255.f;
            // Straight-alpha blending: colours are weighted by their alpha and divided by the
            // total. With both alphas 0.5, out is 0.75 and the new colour gets two thirds of the
            // mix.
            const float out = a + b * (1 - a);
            // Both pixels are fully transparent, and the division below would be by zero.
            if (out <= 0) continue;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::lround((s[c] * a + p[c] * b * (1 - a)) / out));
            p[3] = static_cast<std::uint8_t>(std::lround(out * 255.f));
        }
}
}  // namespace

void BallStyleIcon::Paint(const SmallBallStyle& style, int size, std::vector<std::uint8_t>& rgba) {
    // Clears whatever a reused buffer held, since Over blends with the existing pixels.
    rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    const float centre = static_cast<float>(size) * 0.5f, diameter = static_cast<float>(size) * 0.9f;
    if (const auto* coloured = dynamic_cast<const SmallBallStyleColored*>(&style)) {
        Over(rgba, size, LookOf(coloured->colorMaterial.get()), centre, centre, diameter);
        if (coloured->colorMaterialAlternative) {
            // The second colour gets its own buffer and is copied, alpha included. Blending it
            // over the first would let the first colour show through at soft edges.
            std::vector<std::uint8_t> other(rgba.size(), 0);
            Over(other, size, LookOf(coloured->colorMaterialAlternative.get()), centre, centre, diameter);
            for (int y = 0; y < size; ++y)
                for (int x = size / 2; x < size; ++x)
                    for (int c = 0; c < 4; ++c) {
                        const auto i = static_cast<std::size_t>((y * size + x) * 4 + c);
                        rgba[i] = other[i];
                    }
        }
    } else if (const auto* textured = dynamic_cast<const SmallBallStyleTextured*>(&style)) {
        Over(rgba, size, LookOf(textured->textureMaterial.get()), centre, centre, diameter);
    } else if (const auto* templated = dynamic_cast<const SmallBallStyleTemplated*>(&style)) {
        if (!templated->template_) return;
        // The look's spheres, far ones first, in the template's own frame (a ball is 1 across).
        std::vector<eng::gfx::MeshRenderer*> parts = templated->template_->GetComponentsInChildren<eng::gfx::MeshRenderer>(true);
        // Larger z is farther away and is painted first; the stable sort keeps parts at equal
        // depth in their found order.
        std::stable_sort(parts.begin(), parts.end(), [](auto* a, auto* b) {
            return a->GetTransform().LocalPosition().z > b->GetTransform().LocalPosition().z;
        });
        // At size 64 this is about 46 pixels for a ball of scale 1.
        const float unit = diameter / 1.25f;  // room for ears and such
        for (eng::gfx::MeshRenderer* part : parts) {
            const eng::Vec3 p = part->GetTransform().LocalPosition();
            const float s = part->GetTransform().LocalScale().x;
            // Pixel rows run downwards while the template's y points up, hence the minus. The x
            // scale alone serves as the sphere's diameter.
            Over(rgba, size, LookOf(part->SharedMaterial(0)), centre + p.x * unit, centre - p.y * unit, s * unit);
        }
    }
}

}  // namespace game
