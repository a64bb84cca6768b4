/*
 * Turns JSON values into typed C++ fields and re-points the references inside those fields, with
 * the behaviour picked at compile time from the field's type. Read reports a mismatch through the
 * LoadContext instead of returning a result, so reading goes on with the next field. Vectors,
 * optionals and described structs recurse into the traits of their parts, and Remap takes the same
 * route but does work just at the Ref leaves. The primary template has no body, so a field type
 * without a specialisation fails to compile.
 */
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/content/LoadContext.h"

namespace eng {

// Names of an enum's values, in value order from 0. Specialise with LASSODROP_ENUM_NAMES.
template <class E>
struct EnumNames;

// The array length is counted from the names themselves, so the two cannot disagree. Use it at
// global scope, since the specialisation is spelled eng::EnumNames, and end the use with a
// semicolon.
#define LASSODROP_ENUM_NAMES(Type, ...)                                          \
    template <>                                                                  \
    struct eng::EnumNames<Type> {                                                \
        static constexpr std::array<std::string_view, std::initializer_list<std::string_view>{__VA_ARGS__}.size()> \
            names{__VA_ARGS__};                                                  \
    }

// With two names, value 1 gives the second and value 2 gives "?". A negative value becomes a huge
// index in the cast and gives "?" as well.
template <class E>
std::string_view EnumName(E value) {
    auto i = static_cast<std::size_t>(value);
    return i < EnumNames<E>::names.size() ? EnumNames<E>::names[i] : std::string_view{"?"};
}

// Reading, copying and re-pointing of one field type.
template <class T, class = void>
struct FieldTraits;

namespace detail {
// Accepts an array of min to max numbers, or a single number copied to all max slots when min is
// at most 1. `out` may be partly written when the result is false: [1, "a"] stores the 1 and then
// fails. Callers therefore pass a scratch array and copy it to the field after success.
inline bool ReadFloats(const nlohmann::json& v, float* out, std::size_t min, std::size_t max) {
    if (v.is_number()) {
        for (std::size_t i = 0; i < max; ++i) out[i] = v.get<float>();
        return min <= 1;
    }
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}
}  // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& ctx) {
        // bool is tested first because it also counts as an integral type. JSON integers work as
        // flags, so 0 is false and 2 is true.
        if constexpr (std::is_same_v<T, bool>) {
            if (v.is_boolean()) out = v.get<bool>();
            else if (v.is_number_integer()) out = v.get<int>() != 0;
            else ctx.Error("expected a boolean");
        } else if constexpr (std::is_integral_v<T>) {
            if (v.is_number_integer()) out = v.get<T>();
            else if (v.is_number_float() && v.get<double>() == static_cast<double>(static_cast<T>(v.get<double>())))
                out = static_cast<T>(v.get<double>());
            else ctx.Error("expected an integer");
        } else {
            if (v.is_number()) out = v.get<T>();
            else ctx.Error("expected a number");
        }
    }
    static void Remap(T&, const CloneMap&) {}
};

template <>
struct FieldTraits<std::string> {
    static void Read(const nlohmann::json& v, std::string& out, LoadContext& ctx) {
        if (v.is_string()) out = v.get<std::string>();
        else ctx.Error("expected a string");
    }
    static void Remap(std::string&, const CloneMap&) {}
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    // An integer is cast directly without consulting the names. A string must match a name
    // exactly, including case, and its position becomes the value, so the order of the name list
    // must follow the enum.
    static void Read(const nlohmann::json& v, E& out, LoadContext& ctx) {
        if (v.is_number_integer()) {
            out = static_cast<E>(v.get<int>());
            return;
        }
        if (v.is_string()) {
            auto s = v.get<std::string>();
            const auto& names = EnumNames<E>::names;
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == s) {
                    out = static_cast<E>(i);
                    return;
                }
            ctx.Error("unknown enum value \"" + s + "\"");
            return;
        }
        ctx.Error("expected an enum name");
    }
    static void Remap(E&, const CloneMap&) {}
};

template <>
struct FieldTraits<Vec2> {
    static void Read(const nlohmann::json& v, Vec2& out, LoadContext& ctx) {
        float f[2] = {out.x, out.y};
        if (!detail::ReadFloats(v, f, 2, 2)) return ctx.Error("expected [x, y]");
        out = {f[0], f[1]};
    }
    static void Remap(Vec2&, const CloneMap&) {}
};

template <>
struct FieldTraits<Vec3> {
    static void Read(const nlohmann::json& v, Vec3& out, LoadContext& ctx) {
        float f[3] = {out.x, out.y, 0};
        // One number sets all three components, so 2 means (2, 2, 2). It is handled here because
        // ReadFloats with a minimum of 2 refuses a lone number.
        if (v.is_number()) {
            float s = v.get<float>();
            out = {s, s, s};
            return;
        }
        if (!detail::ReadFloats(v, f, 2, 3)) return ctx.Error("expected [x, y] or [x, y, z]");
        // A two-element array sets z to 0 rather than keeping the old z: [1, 2] over (5, 5, 5)
        // gives (1, 2, 0).
        out = {f[0], f[1], v.size() == 3 ? f[2] : 0.f};
    }
    static void Remap(Vec3&, const CloneMap&) {}
};

template <>
struct FieldTraits<Vec4> {
    static void Read(const nlohmann::json& v, Vec4& out, LoadContext& ctx) {
        float f[4] = {0, 0, 0, 0};
        if (!detail::ReadFloats(v, f, 4, 4)) return ctx.Error("expected [x, y, z, w]");
        out = {f[0], f[1], f[2], f[3]};
    }
    static void Remap(Vec4&, const CloneMap&) {}
};

template <>
struct FieldTraits<Color> {
    static void Read(const nlohmann::json& v, Color& out, LoadContext& ctx) {
        float f[4] = {1, 1, 1, 1};
        if (!v.is_array() || !detail::ReadFloats(v, f, 3, 4)) return ctx.Error("expected [r, g, b] or [r, g, b, a]");
        // Alpha is opaque unless given: [1, 0, 0] becomes (1, 0, 0, 1), whatever alpha the field
        // had before.
        out = {f[0], f[1], f[2], v.size() == 4 ? f[3] : 1.f};
    }
    static void Remap(Color&, const CloneMap&) {}
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        // The callback holds `out` by reference, so the field must stay at the same address until
        // the context has called it. After an error it is not called and the field keeps its old
        // reference.
        ctx.ResolveRef(v, RefType::Of<T>(), [&out](Object* o) { out.Reset(o ? dynamic_cast<T*>(o) : nullptr); });
    }
    static void Remap(Ref<T>& r, const CloneMap& map) { map.Remap(r); }
};

template <class T>
struct FieldTraits<std::vector<Ref<T>>> {
    // More specialised than the general vector reader below, because the context also accepts a
    // form of list that is not a JSON array. Null objects stay in the list as null entries, so
    // positions are kept.
    static void Read(const nlohmann::json& v, std::vector<Ref<T>>& out, LoadContext& ctx) {
        ctx.ResolveRefs(v, RefType::Of<T>(), [&out](std::vector<Object*> objs) {
            out.clear();
            for (Object* o : objs) out.emplace_back(o ? dynamic_cast<T*>(o) : nullptr);
        });
    }
    static void Remap(std::vector<Ref<T>>& list, const CloneMap& map) {
        for (auto& r : list) map.Remap(r);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const nlohmann::json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) return ctx.Error("expected an array");
        out.clear();
        // Sized once before any element is read, so the elements do not move while their readers
        // run; a reader may pass a reference to its element on to a callback.
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            ctx.PushPointer(std::to_string(i));
            FieldTraits<T>::Read(v[i], out[i], ctx);
            ctx.PopPointer();
        }
    }
    static void Remap(std::vector<T>& list, const CloneMap& map) {
        for (auto& e : list) FieldTraits<T>::Remap(e, map);
    }
};

template <class T>
struct FieldTraits<std::optional<T>> {
    static void Read(const nlohmann::json& v, std::optional<T>& out, LoadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        // Starts from a fresh T and not from the present content, so members absent from a JSON
        // object get T's defaults. Null is handled above and empties the optional.
        T value{};
        FieldTraits<T>::Read(v, value, ctx);
        out = std::move(value);
    }
    static void Remap(std::optional<T>& o, const CloneMap& map) {
        if (o) FieldTraits<T>::Remap(*o, map);
    }
};

// Plain authored records (curves, settings groups): a struct with `template <class B> static void Describe(B&)`.
template <class S>
class StructBuilder;

// Chosen for structs that have a Describe template. The bodies are defined after StructBuilder
// because they create one, which needs the complete class.
template <class S>
struct FieldTraits<S, std::void_t<decltype(S::template Describe<StructBuilder<S>>)>> {
    static void Read(const nlohmann::json& v, S& out, LoadContext& ctx);
    static void Remap(S& s, const CloneMap& map);
};

// Lets a single Describe serve both jobs: each Field call names a member, and the builder either
// reads it from JSON or remaps it. A non-null map selects remapping; the JSON and context pointers
// are then null and must not be touched.
template <class S>
class StructBuilder {
public:
    enum class Mode { Read, Remap };
    StructBuilder(S& target, const nlohmann::json* json, LoadContext* ctx, const CloneMap* map)
        : _target(target), _json(json), _ctx(ctx), _map(map) {}
    template <class M, class C>
    StructBuilder& Field(const char* name, M C::*member) {
        M& field = _target.*member;
        if (_map) {
            FieldTraits<M>::Remap(field, *_map);
        } else if (_json) {
            _known.push_back(name);
            auto it = _json->find(name);
            // An absent member leaves the field alone. An explicit null does the same in a plain
            // record, but elsewhere it goes to the field's reader, where it empties an optional
            // and is an error for a number.
            if (it != _json->end() && !(it->is_null() && _ctx->ReadsPlainRecord())) {
                // The token must be on the stack during the read, so that an error inside a nested
                // value carries its whole path.
                _ctx->PushPointer(name);
                FieldTraits<M>::Read(*it, field, *_ctx);
                _ctx->PopPointer();
            }
        }
        return *this;
    }
    const std::vector<std::string>& Known() const { return _known; }

private:
    S& _target;
    const nlohmann::json* _json;
    LoadContext* _ctx;
    const CloneMap* _map;
    std::vector<std::string> _known;
};

template <class S>
void FieldTraits<S, std::void_t<decltype(S::template Describe<StructBuilder<S>>)>>::Read(const nlohmann::json& v,
                                                                                          S& out, LoadContext& ctx) {
    if (!v.is_object()) return ctx.Error("expected an object");
    StructBuilder<S> b(out, &v, &ctx, nullptr);
    // Describe must run before the check below, since its Field calls are what fill Known().
    S::Describe(b);
    if (ctx.ReadsPlainRecord()) return;
    // Catches misspelt members, which would otherwise silently leave a default in place. The error
    // carries the pointer of the enclosing object, with the unknown name in the message.
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (const auto& k : b.Known()) known = known || k == it.key();
        if (!known) ctx.Error("unknown field \"" + it.key() + "\"");
    }
}

template <class S>
void FieldTraits<S, std::void_t<decltype(S::template Describe<StructBuilder<S>>)>>::Remap(S& s, const CloneMap& map) {
    StructBuilder<S> b(s, nullptr, nullptr, &map);
    S::Describe(b);
}

}  // namespace eng
