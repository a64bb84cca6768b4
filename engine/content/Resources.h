#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace eng {

class Scene;

// Authored templates and data assets by resource path: "Levels/Chunked/Border/B7" is
// <root>/Levels/Chunked/Border/B7.json. Each file is loaded once and cached.
//
// A template loads into a prototype tree that lives inactive in a hidden scene owned by the cache, so
// its components' hooks never run; instantiate it with Scene::Instantiate. A missing path gives
// nullptr without a log line (callers log and fall back). A file with errors logs every error, each
// naming the file and the JSON pointer, and then loads as nothing too.
class Resources {
public:
    enum class Status {
        Loaded,
        Missing,  // no such file, or not a valid resource path
        Broken,   // the file has errors (logged when it was read)
        Cycle,    // the file is still being loaded further up (an instance of itself)
    };
    // Maps a layer name to 0..31, or -1 when unknown.
    using LayerResolver = std::function<int(std::string_view name)>;

    // Default: the content folder's resources.
    static void SetRoot(std::string root);
    static const std::string& Root();
    // "Default" is 0 until a layer table is plugged in.
    static void SetLayerResolver(LayerResolver resolver);
    static int ResolveLayer(std::string_view name);

    static Entity* LoadTemplate(std::string_view path);
    template <class T>
    static T* LoadAsset(std::string_view path);
    static Asset* LoadAnyAsset(std::string_view path);
    // A template's prototype root or an asset, whichever the file holds; status says why not.
    static Object* Load(std::string_view path, Status* status = nullptr);
    static bool Exists(std::string_view path);
    // Drops every prototype and asset (tests; references to them go null).
    static void Clear();

    // Loader internals.
    static bool IsValidPath(std::string_view path);
    static std::string FileOf(std::string_view path);
    static Scene& PrototypeScene();
    // An inactive holder entity at the origin under which prototype trees are built.
    static Entity& NewPrototypeHolder(std::string name);
};

template <class T>
T* Resources::LoadAsset(std::string_view path) {
    Asset* asset = LoadAnyAsset(path);
    if (!asset) return nullptr;
    T* typed = dynamic_cast<T*>(asset);
    if (!typed) Log::Error(std::string(path) + ".json: the asset is not of the requested type");
    return typed;
}

}  // namespace eng
