#pragma once
#include <string>
#include <vector>

#include "engine/content/FieldTraits.h"

namespace eng {

// Field reader for references to resources that are not templates (sounds, pictures):
// {"res": "Sounds/pop"} or null, loaded through the type's own loader `T* Loader(path)`.
template <class T, T* (*Loader)(std::string_view)>
struct FileResourceRefTraits {
    static void Read(const nlohmann::json& v, Ref<T>& out, LoadContext& ctx) {
        if (v.is_null()) {
            out.Reset();
            return;
        }
        if (!v.is_object() || !v.contains("res") || !v["res"].is_string()) {
            ctx.Error("expected {\"res\": \"path\"} or null");
            return;
        }
        std::string path = v["res"].get<std::string>();
        T* loaded = Loader(path);
        if (!loaded) ctx.Error("resource not found: " + path);
        out.Reset(loaded);
    }
    static void Remap(Ref<T>&, const CloneMap&) {}
};

// A list of such references: [{"res": ...}, ...]; every entry must load.
template <class T, T* (*Loader)(std::string_view)>
struct FileResourceRefListTraits {
    static void Read(const nlohmann::json& v, std::vector<Ref<T>>& out, LoadContext& ctx) {
        if (!v.is_array()) return ctx.Error("expected an array");
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            ctx.PushPointer(std::to_string(i));
            FileResourceRefTraits<T, Loader>::Read(v[i], out[i], ctx);
            ctx.PopPointer();
        }
    }
    static void Remap(std::vector<Ref<T>>&, const CloneMap&) {}
};

}  // namespace eng
