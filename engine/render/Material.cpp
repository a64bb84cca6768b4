/*
 * Gives materials their main colour, copies and blends, built on the parameters held by ParamSet.
 */
#include "engine/render/Material.h"

namespace eng::gfx {
namespace {
const PropertyId ColorId = PropertyToId("_Color");
}

Color Material::MainColor() const {
    Color c = Color::White();
    TryGetColor(ColorId, c);
    return c;
}

void Material::SetMainColor(Color c) { SetColor(ColorId, c); }

std::shared_ptr<Material> Material::Instance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->_name = _name + " (Instance)";
    return copy;
}

void Material::CopyFrom(const Material& other) {
    // Assigns the parameter base alone, so this material keeps its name.
    static_cast<ParamSet&>(*this) = other;
    _shader = other._shader;
    _mainTexture = other._mainTexture;
}

void Material::Lerp(Material& dst, const Material& a, const Material& b, float t) {
    t = mathf::Clamp01(t);
    // Built apart from dst, so dst may be the same object as a or b. Starting as a copy of a keeps
    // the parameters only a has, and a's main texture.
    Material result = a;
    result._name = dst._name;
    for (const auto& eb : b.Entries()) {
        const Entry* ea = a.Find(eb.id);
        // A parameter that a lacks, or holds as another kind, starts at b's value and so stays
        // there for every t. With 2 in a and 6 in b, t = 0.25 gives 3.
        Vec4 va = ea && ea->kind == eb.kind ? ea->value : eb.value;
        Vec4 v{va.x + (eb.value.x - va.x) * t, va.y + (eb.value.y - va.y) * t, va.z + (eb.value.z - va.z) * t,
               va.w + (eb.value.w - va.w) * t};
        switch (eb.kind) {
            case Kind::Color: result.SetColor(eb.id, {v.x, v.y, v.z, v.w}); break;
            case Kind::Float: result.SetFloat(eb.id, v.x); break;
            case Kind::Vector: result.SetVector(eb.id, v); break;
        }
    }
    result._shader = t < 0.5f ? a._shader : b._shader;
    dst = std::move(result);
}

}  // namespace eng::gfx
