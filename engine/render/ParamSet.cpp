/*
 * Stores parameters as a flat list that is searched linearly by id. Writes go through Put, which
 * overwrites an existing entry in place, so an id occurs at most once. The plain getters set a
 * default and call the Try versions, which leave it alone when they fail.
 */
#include "engine/render/ParamSet.h"

namespace eng::gfx {

const ParamSet::Entry* ParamSet::Find(PropertyId id) const {
    for (const auto& e : _entries)
        if (e.id == id) return &e;
    return nullptr;
}

void ParamSet::Put(PropertyId id, Kind kind, Vec4 value) {
    for (auto& e : _entries)
        if (e.id == id) {
            e.kind = kind;
            e.value = value;
            return;
        }
    _entries.push_back({id, kind, value});
}

Color ParamSet::GetColor(PropertyId id) const {
    Color c = Color::Clear();
    TryGetColor(id, c);
    return c;
}

float ParamSet::GetFloat(PropertyId id) const {
    float f = 0;
    TryGetFloat(id, f);
    return f;
}

Vec4 ParamSet::GetVector(PropertyId id) const {
    Vec4 v{};
    TryGetVector(id, v);
    return v;
}

bool ParamSet::TryGetColor(PropertyId id, Color& out) const {
    const Entry* e = Find(id);
    // Colours and vectors share the four floats of the value and can be read as each other; a
    // float is refused.
    if (!e || e->kind == Kind::Float) return false;
    out = {e->value.x, e->value.y, e->value.z, e->value.w};
    return true;
}

bool ParamSet::TryGetFloat(PropertyId id, float& out) const {
    const Entry* e = Find(id);
    if (!e || e->kind != Kind::Float) return false;
    out = e->value.x;
    return true;
}

bool ParamSet::TryGetVector(PropertyId id, Vec4& out) const {
    const Entry* e = Find(id);
    if (!e || e->kind == Kind::Float) return false;
    out = e->value;
    return true;
}

// Order does not matter: sizes are equal and ids unique, so finding each entry of one set in the
// other proves that both hold the same.
bool ParamSet::operator==(const ParamSet& other) const {
    if (_entries.size() != other._entries.size()) return false;
    for (const auto& e : _entries) {
        const Entry* o = other.Find(e.id);
        if (!o || o->kind != e.kind || !(o->value == e.value)) return false;
    }
    return true;
}

}  // namespace eng::gfx
