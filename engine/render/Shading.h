#pragma once
#include "engine/core/Math.h"

namespace eng::gfx {

class Material;
class PropertyBlock;

// What the back end needs to colour one renderer's vertices, taken once per renderer and frame.
struct ShadingInputs {
    bool lit = true;
    Color light = Color::White();  // lit colour; the flat colour when unlit
    Color shadow{0.4f, 0.4f, 0.45f, 1};
    Color specular{1, 1, 1, 1};
    float glossiness = 0.5f;
    Vec3 toLight{-0.45f, 0.65f, -0.6f};  // unit, pointing at the light
    // A surface pattern in a second colour ("_Pattern", "_PatternColor", "_PatternScale"): 0 none,
    // 1 bands around the ball, 2 dots, 3 segments from pole to pole. Painted into a look's picture once.
    int pattern = 0;
    Color patternColor = Color::White();
    float patternScale = 3;

    // Block values first ("_ILightColor", then "_LightColor"), then the material, then defaults.
    static ShadingInputs Resolve(const Material* material, const PropertyBlock* block);
};

// Whether the pattern's second colour covers the point of the unit sphere with normal n.
bool PatternCovers(int pattern, float scale, Vec3 n);

// Colour of a surface point with unit normal n seen along unit toEye (both in world space).
// Soft two-tone diffuse between shadow and light, a specular highlight and a faint rim.
Color Shade(const ShadingInputs& in, Vec3 n, Vec3 toEye);

}  // namespace eng::gfx
