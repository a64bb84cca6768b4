/*
 * Keeps typed values under interned ids, so that lookups compare integers instead of strings. The
 * overloads taking a name intern it and forward to those taking an id. Both work on one entry
 * list, in which setting an id again replaces its kind as well as its value.
 */
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PropertyId.h"

namespace eng::gfx {

// Named colour, float and vector values: the storage of materials and property blocks.
class ParamSet {
public:
    // Reads only separate Float from the other two; equality tells all three apart.
    enum class Kind { Color, Float, Vector };
    struct Entry {
        // PropertyToId hands out ids from 1 up, so 0 names nothing.
        PropertyId id = 0;
        Kind kind = Kind::Float;
        Vec4 value{};  // colour as (r, g, b, a), float in x
    };

    void SetColor(PropertyId id, Color c) { Put(id, Kind::Color, {c.r, c.g, c.b, c.a}); }
    void SetFloat(PropertyId id, float f) { Put(id, Kind::Float, {f, 0, 0, 0}); }
    void SetVector(PropertyId id, Vec4 v) { Put(id, Kind::Vector, v); }
    void SetColor(std::string_view name, Color c) { SetColor(PropertyToId(name), c); }
    void SetFloat(std::string_view name, float f) { SetFloat(PropertyToId(name), f); }
    void SetVector(std::string_view name, Vec4 v) { SetVector(PropertyToId(name), v); }

    // Missing values read as transparent black / 0 / zero vector.
    Color GetColor(PropertyId id) const;
    float GetFloat(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    Vec4 GetVector(std::string_view name) const { return GetVector(PropertyToId(name)); }

    // These return false and leave `out` untouched when the id is missing or its kind does not
    // fit, so a caller can preset a fallback.
    bool TryGetColor(PropertyId id, Color& out) const;
    bool TryGetFloat(PropertyId id, float& out) const;
    bool TryGetVector(PropertyId id, Vec4& out) const;

    bool Has(PropertyId id) const { return Find(id) != nullptr; }
    // Asking also interns the name, so an unknown one gets an id here.
    bool Has(std::string_view name) const { return Has(PropertyToId(name)); }
    bool Empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    // Points into the entry vector: setting a new id or clearing the set can leave the pointer
    // dangling.
    const Entry* Find(PropertyId id) const;

    bool operator==(const ParamSet& other) const;

private:
    void Put(PropertyId id, Kind kind, Vec4 value);
    std::vector<Entry> _entries;
};

}  // namespace eng::gfx
