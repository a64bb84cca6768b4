/*
 * Turns material and property values into colours on the CPU. Resolve gathers one renderer's
 * inputs into a plain struct; Shade then needs only that struct, a normal and an eye direction,
 * and asks PatternCovers whether the second colour applies. Since Shade works with world-space
 * normals, a pattern stays fixed to the world axes and does not turn with the object.
 */
#include "engine/render/Shading.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace eng::gfx {
namespace {
struct Ids {
    PropertyId lightColor = PropertyToId("_LightColor"), iLightColor = PropertyToId("_ILightColor");
    PropertyId shadowColor = PropertyToId("_ShadowColor"), iShadowColor = PropertyToId("_IShadowColor");
    PropertyId specColor = PropertyToId("_SpecularColor"), iSpecColor = PropertyToId("_ISpecularColor");
    PropertyId gloss = PropertyToId("_Glossiness"), iGloss = PropertyToId("_IGlossiness");
    PropertyId lightDir = PropertyToId("_LightDir"), iLightDir = PropertyToId("_ILightDir");
    PropertyId color = PropertyToId("_Color"), tint = PropertyToId("_TintColor");
    PropertyId pattern = PropertyToId("_Pattern"), iPattern = PropertyToId("_IPattern");
    PropertyId patternColor = PropertyToId("_PatternColor"), iPatternColor = PropertyToId("_IPatternColor");
    PropertyId patternScale = PropertyToId("_PatternScale"), iPatternScale = PropertyToId("_IPatternScale");
};
const Ids& I() {
    static const Ids ids;
    return ids;
}

// The block beats the material. In a block the instanced name is tried first, in a material the
// plain one. Callers put their default in out beforehand and rely on a miss leaving it there.
template <class T, class Get>
bool Pick(T& out, const Material* m, const PropertyBlock* b, PropertyId instanced, PropertyId plain, Get get) {
    if (b && (get(*b, instanced, out) || get(*b, plain, out))) return true;
    return m && (get(*m, plain, out) || get(*m, instanced, out));
}
}  // namespace

ShadingInputs ShadingInputs::Resolve(const Material* m, const PropertyBlock* b) {
    const Ids& id = I();
    auto color = [](const ParamSet& p, PropertyId i, Color& out) { return p.TryGetColor(i, out); };
    auto number = [](const ParamSet& p, PropertyId i, float& out) { return p.TryGetFloat(i, out); };
    auto vector = [](const ParamSet& p, PropertyId i, Vec4& out) { return p.TryGetVector(i, out); };
    ShadingInputs in;
    in.lit = !m || m->Shader() == ShaderKind::Lit;
    if (!in.lit) {
        // Unlit order is _Color, the light colours, _TintColor, then white; the lit path below
        // asks for the light colours before _Color.
        Color c = Color::White();
        if (!Pick(c, m, b, id.color, id.color, color) && !Pick(c, m, b, id.iLightColor, id.lightColor, color))
            Pick(c, m, b, id.tint, id.tint, color);
        in.light = c;
        return in;
    }
    Color light = Color::White();
    if (!Pick(light, m, b, id.iLightColor, id.lightColor, color)) Pick(light, m, b, id.color, id.color, color);
    in.light = light;
    // The fallback shadow follows the light: white light gives 0.45, 0.45, 0.55.
    Color shadow{light.r * 0.45f, light.g * 0.45f, light.b * 0.55f, light.a};
    Pick(shadow, m, b, id.iShadowColor, id.shadowColor, color);
    in.shadow = shadow;
    Pick(in.specular, m, b, id.iSpecColor, id.specColor, color);
    Pick(in.glossiness, m, b, id.iGloss, id.gloss, number);
    Vec4 dir{};
    // A near-zero vector has no usable direction, so the default stays; that one is about 0.992
    // long, hence the normalising below in either case.
    if (Pick(dir, m, b, id.iLightDir, id.lightDir, vector) && Vec3(dir.x, dir.y, dir.z).LengthSquared() > 1e-8f)
        in.toLight = Vec3(dir.x, dir.y, dir.z);
    in.toLight = in.toLight.Normalized();
    float pattern = 0;
    if (Pick(pattern, m, b, id.iPattern, id.pattern, number)) in.pattern = static_cast<int>(std::lround(pattern));
    Pick(in.patternColor, m, b, id.iPatternColor, id.patternColor, color);
    Pick(in.patternScale, m, b, id.iPatternScale, id.patternScale, number);
    return in;
}

bool PatternCovers(int pattern, float scale, Vec3 n) {
    constexpr float Pi = 3.14159265f;
    switch (pattern) {
        case 1:  // bands: latitude
            // With scale 3 this is sin(6 * latitude): plain at the equator, covered at 15 degrees
            // north, where the sine is 1.
            return std::sin(std::asin(std::clamp(n.y, -1.f, 1.f)) * scale * 2) > 0.35f;
        case 2: {  // dots on a latitude-longitude grid
            // Dots sit on whole grid values with a radius of 0.3 cells (0.09 squared); scale 3
            // spaces them 30 degrees apart both ways.
            const float lat = std::asin(std::clamp(n.y, -1.f, 1.f)) / Pi * scale * 2;
            const float lon = std::atan2(n.x, -n.z) / Pi * scale * 2;
            const float du = lat - std::round(lat), dv = lon - std::round(lon);
            return du * du + dv * dv < 0.09f;
        }
        case 3:  // segments: longitude
            return std::sin(std::atan2(n.x, -n.z) * scale) > 0;
        default:
            return false;
    }
}

Color Shade(const ShadingInputs& in, Vec3 n, Vec3 toEye) {
    if (!in.lit) return in.light;
    float ndl = Dot(n, in.toLight);
    // Light wraps past the terminator: an edge-on dot product of 0 still gives about 0.43 after
    // smoothing, and full shadow starts at -0.75.
    float wrap = mathf::Clamp01(ndl * 0.6f + 0.45f);
    float diff = wrap * wrap * (3 - 2 * wrap);
    Color c = Lerp(in.shadow, in.light, diff);
    if (in.pattern != 0 && PatternCovers(in.pattern, in.patternScale, n)) {
        const Color p = in.patternColor;
        c = Lerp(Color{p.r * 0.45f, p.g * 0.45f, p.b * 0.5f, p.a}, p, diff);
    }
    Vec3 h = (in.toLight + toEye).Normalized();
    float nh = std::max(Dot(n, h), 0.f);
    float g = mathf::Clamp01(in.glossiness);
    // Gloss narrows and strengthens the highlight together: 0.5 gives exponent 41 and strength
    // 0.625.
    float highlight = std::pow(nh, 6.f + 70.f * g) * (0.25f + 0.75f * g);
    float rim = 1 - std::max(Dot(n, toEye), 0.f);
    rim = rim * rim * rim * 0.22f;
    c.r += highlight * in.specular.r * in.specular.a + rim * in.light.r;
    c.g += highlight * in.specular.g * in.specular.a + rim * in.light.g;
    c.b += highlight * in.specular.b * in.specular.a + rim * in.light.b;
    // Opacity comes from the light colour alone; the shadow and pattern alpha blended in above is
    // dropped.
    c.a = in.light.a;
    return c;
}

}  // namespace eng::gfx
