/*
 * Loads authored JSON files into shared prototypes and assets, keyed by resource path in one
 * process-wide State. Load looks in the cache, then among the loads in progress, then on disk, and
 * hands the parsed document to a TemplateLoader. The in-progress list works as a stack, because
 * building one resource can load others, and it is what detects cycles. Files with errors are
 * cached too, so their errors are logged once. Nothing here takes a lock on the shared state.
 */
#include "engine/content/Resources.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/content/JsonFile.h"
#include "engine/content/TemplateLoader.h"
#include "engine/core/Scene.h"
#include "engine/routines/Routines.h"
#include "engine/content/ContentDir.h"

namespace eng {
namespace {

// Counts files being loaded inside one another: 32 may be in progress, and the next one is
// refused.
constexpr std::size_t MaxLoadDepth = 32;

struct Entry {
    Resources::Status status = Resources::Status::Broken;
    Ref<Entity> holder;  // owns a template's prototype tree in the prototype scene
    Entity* root = nullptr;
    std::unique_ptr<Asset> asset;
};

struct Loading {
    std::string path;
    Object* built = nullptr;  // set once the tree or asset exists (fields may still be unread)
};

struct State {
    // The routine scheduler is touched when prototypes are freed: make sure it outlives this state.
    State() { Routines::Count(); }
    std::string root = (ContentDir::Get() / "resources").string();
    Resources::LayerResolver layers;
    std::map<std::string, Entry, std::less<>> cache;
    std::vector<Loading> loading;
    std::unique_ptr<Scene> prototypes;
};

State& S() {
    static State state;
    return state;
}

int DefaultLayer(std::string_view name) { return name == "Default" ? 0 : -1; }

bool ValidChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ' ';
}

}  // namespace

// Affects files read from now on; entries already in the cache are still returned for their paths.
void Resources::SetRoot(std::string root) { S().root = std::move(root); }
const std::string& Resources::Root() { return S().root; }

void Resources::SetLayerResolver(LayerResolver resolver) { S().layers = std::move(resolver); }

int Resources::ResolveLayer(std::string_view name) { return S().layers ? S().layers(name) : DefaultLayer(name); }

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.size() > 512) return false;
    std::size_t start = 0;
    // Using <= lets a trailing slash be seen: for "a/" the last pass starts at 2, finds an empty
    // segment and refuses the path. Empty segments also rule out a leading or doubled slash, and
    // refusing ".." keeps paths below the root.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view seg = path.substr(start, slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg)
            if (!ValidChar(c)) return false;
        start = slash + 1;
    }
    return true;
}

std::string Resources::FileOf(std::string_view path) { return S().root + "/" + std::string(path) + ".json"; }

bool Resources::Exists(std::string_view path) {
    if (!IsValidPath(path)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FileOf(path), ec);
}

Scene& Resources::PrototypeScene() {
    auto& s = S();
    if (!s.prototypes) s.prototypes = std::make_unique<Scene>("Prototypes");
    return *s.prototypes;
}

Entity& Resources::NewPrototypeHolder(std::string name) {
    Scene& scene = PrototypeScene();
    Entity& holder = scene.CreateEntity(std::move(name));
    // Made inactive before a tree is built under it, so that the prototype's components start out
    // inactive.
    holder.SetActive(false);
    return holder;
}

Object* Resources::Load(std::string_view path, Status* status) {
    Status dummy;
    Status& st = status ? *status : dummy;
    // Set up front so that the early returns for an invalid path or an absent file need no status
    // of their own. Neither case is cached, so a file added later is found by the next call.
    st = Status::Missing;
    if (!IsValidPath(path)) return nullptr;
    auto& s = S();
    if (auto it = s.cache.find(path); it != s.cache.end()) {
        Entry& e = it->second;
        st = e.status;
        if (e.status != Status::Loaded) return nullptr;
        if (e.asset) return e.asset.get();
        if (e.holder) return e.root;
        s.cache.erase(it);  // the prototype went away; read the file again
    }
    for (const auto& l : s.loading)
        if (l.path == path) {
            // A reference back to a resource still loading gets the object it is building; an instance
            // of it would never end.
            if (l.built) {
                st = Status::Loaded;
                return l.built;
            }
            st = Status::Cycle;
            return nullptr;
        }
    if (!Exists(path)) return nullptr;

    const std::string key(path);
    const std::string label = key + ".json";
    Entry entry;
    // Returns without caching, because the file itself may be fine and can still load when
    // requested from a shallower level.
    if (s.loading.size() >= MaxLoadDepth) {
        Log::Error(label + ": resources nested too deep (more than " + std::to_string(MaxLoadDepth) + ")");
        st = Status::Broken;
        return nullptr;
    }
    nlohmann::json doc;
    std::string error;
    if (!ReadJsonFile(FileOf(path), doc, error)) {
        Log::Error(label + ": " + error);
    } else {
        s.loading.push_back({key, nullptr});
        // An index and not a pointer, because nested loads push onto the same vector and can
        // reallocate it. Each nested load pops its own entry, so the index stays right.
        const std::size_t slot = s.loading.size() - 1;
        TemplateLoader loader(label, PrototypeScene());
        loader.onBuilt = [slot](Object& o) { S().loading[slot].built = &o; };
        // Anything not marked as an asset is built as a template, including a document that is not
        // an object.
        const auto kind = doc.is_object() ? doc.find("kind") : doc.end();
        if (kind != doc.end() && *kind == "asset") {
            entry.asset = loader.BuildAsset(doc);
            if (entry.asset) entry.asset->SetResourcePath(key);
        } else {
            Entity& holder = NewPrototypeHolder(key);
            entry.holder.Reset(&holder);
            entry.root = loader.BuildTemplate(doc, holder);
            if (!entry.root) {
                // No tree was built, so the empty holder is removed at once instead of staying in
                // the prototype scene.
                PrototypeScene().DestroyImmediate(holder);
                entry.holder.Reset();
            }
        }
        s.loading.pop_back();
        for (const auto& e : loader.Errors()) Log::Error(e);
        // The entry began as Broken and becomes Loaded only without errors. A tree built with
        // errors stays in its entry, but callers get nullptr.
        if (loader.Errors().empty() && (entry.asset || entry.root)) entry.status = Status::Loaded;
    }
    st = entry.status;
    auto [it, _] = s.cache.insert_or_assign(key, std::move(entry));
    if (it->second.status != Status::Loaded) return nullptr;
    return it->second.asset ? static_cast<Object*>(it->second.asset.get()) : it->second.root;
}

Entity* Resources::LoadTemplate(std::string_view path) {
    Object* obj = Load(path);
    auto* root = dynamic_cast<Entity*>(obj);
    // Load returns null for missing or broken files, which are passed on without a message here;
    // this logs just the case of the wrong kind.
    if (obj && !root) Log::Error(std::string(path) + ".json: an asset, not a template");
    return root;
}

Asset* Resources::LoadAnyAsset(std::string_view path) {
    Object* obj = Load(path);
    auto* asset = dynamic_cast<Asset*>(obj);
    if (obj && !asset) Log::Error(std::string(path) + ".json: a template, not an asset");
    return asset;
}

void Resources::Clear() {
    auto& s = S();
    s.cache.clear();
    // The scene is emptied but kept, so references obtained from PrototypeScene() stay valid.
    if (s.prototypes) s.prototypes->Clear();
}

}  // namespace eng
