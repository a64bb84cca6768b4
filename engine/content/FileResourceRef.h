#pragma once
#include <string>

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

}  // namespace eng
