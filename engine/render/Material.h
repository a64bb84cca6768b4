#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/ParamSet.h"
#include "engine/ui/Sprite.h"

namespace eng::gfx {

// Shading models the back end knows.
//   Lit:   "_LightColor", "_ShadowColor", "_SpecularColor", "_Glossiness" and a light direction
//          ("_LightDir" or "_Curvature"), each also taken per renderer from an "_I"-prefixed block value.
//   Unlit: flat "_Color" (or "_LightColor").
enum class ShaderKind { Lit, Unlit };

// A shader choice plus named parameters and an optional main texture. Renderers share materials; GetMaterial() on a renderer
// gives it its own copy so the shared one stays clean.
class Material : public ParamSet {
public:
    Material() = default;
    explicit Material(ShaderKind shader, std::string name = {}) : _shader(shader), _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    ShaderKind Shader() const { return _shader; }
    void SetShader(ShaderKind shader) { _shader = shader; }

    // Main colour ("_Color").
    Color MainColor() const;
    void SetMainColor(Color c);

    // Main texture: repeated over the mesh's UVs (one copy per unit of UV) and multiplied by the shading.
    // None draws the plain colour.
    ui::Sprite* MainTexture() const { return _mainTexture.Get(); }
    void SetMainTexture(ui::Sprite* texture) { _mainTexture.Reset(texture); }

    // A copy with its own parameters.
    std::shared_ptr<Material> Instance() const;
    // Copies shader, parameters and texture of another material.
    void CopyFrom(const Material& other);

    // dst = a + (b - a) * t for every parameter of a or b (a parameter only one side has keeps its value).
    static void Lerp(Material& dst, const Material& a, const Material& b, float t);

private:
    ShaderKind _shader = ShaderKind::Lit;
    std::string _name;
    Ref<ui::Sprite> _mainTexture;
};

// Per-renderer parameter overrides, applied on top of the renderer's material.
class PropertyBlock : public ParamSet {};

}  // namespace eng::gfx
