/*
 * Builds scenes from JSON files by way of a cache of prototypes. A scene name leads to a file
 * under the root folder; the first build parses it and has a TemplateLoader create its entities
 * below a holder in the shared prototype scene, and later builds only instantiate those entities
 * into the target scene. Root and cache live in one function-local state that all calls here
 * share. A file that fails to read or build leaves no cache entry, so the next build tries it
 * again.
 */
#include "engine/content/SceneFiles.h"

#include <filesystem>
#include <map>

#include "engine/core/Engine.h"
#include "engine/content/JsonFile.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/content/ContentDir.h"

namespace eng {
namespace {

struct Entry {
    Ref<Entity> holder;
    std::vector<Ref<Entity>> roots;
};

struct State {
    std::string root = (ContentDir::Get() / "scenes").string();
    std::map<std::string, Entry, std::less<>> cache;
};

State& S() {
    static State state;
    return state;
}

// The prototype roots of a scene file, read on first use; nullptr when missing or broken.
const Entry* Prototypes(const std::string& name) {
    auto& s = S();
    if (auto it = s.cache.find(name); it != s.cache.end()) {
        // The holder reference tests false once its entity is gone; the roots lived below it, so
        // the entry is useless and the file is read again.
        if (it->second.holder) return &it->second;
        s.cache.erase(it);  // the prototype scene was cleared
    }
    const std::string label = "scenes/" + name + ".json";
    if (!Resources::IsValidPath(name)) {
        Log::Error("not a valid scene name: \"" + name + "\"");
        return nullptr;
    }
    const std::string file = s.root + "/" + name + ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error(label + ": no such scene file");
        return nullptr;
    }
    nlohmann::json doc;
    std::string error;
    if (!ReadJsonFile(file, doc, error)) {
        Log::Error(label + ": " + error);
        return nullptr;
    }
    Entity& holder = Resources::NewPrototypeHolder("scene:" + name);
    TemplateLoader loader(label, Resources::PrototypeScene());
    std::vector<Entity*> roots = loader.BuildScene(doc, holder);
    for (const auto& e : loader.Errors()) Log::Error(e);
    if (!loader.Errors().empty()) {
        Resources::PrototypeScene().DestroyImmediate(holder);
        return nullptr;
    }
    Entry entry;
    entry.holder.Reset(&holder);
    for (Entity* r : roots) entry.roots.emplace_back(r);
    return &s.cache.insert_or_assign(name, std::move(entry)).first->second;
}

}  // namespace

// Entries are keyed by name alone, so a scene already read keeps its prototypes after the root
// changes, until Clear.
void SceneFiles::SetRoot(std::string root) { S().root = std::move(root); }
const std::string& SceneFiles::Root() { return S().root; }

void SceneFiles::Register(Engine& engine, const std::string& name) {
    engine.RegisterScene(name, [name](Scene& scene) { Build(scene, name); });
}

bool SceneFiles::Build(Scene& scene, const std::string& name) {
    const Entry* entry = Prototypes(name);
    if (!entry) return false;
    std::vector<const Entity*> originals;
    for (const auto& r : entry->roots)
        if (const Entity* e = r.Get()) originals.push_back(e);
    scene.InstantiateRoots(originals);
    return true;
}

void SceneFiles::Clear() { S().cache.clear(); }

}  // namespace eng
