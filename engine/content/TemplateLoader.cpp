/*
 * Turns a parsed JSON document into a template, a scene's root entities or an asset. Entities are
 * built in two passes: the first creates nodes, components, instances and grids but only queues
 * component fields and instance overrides; the second reads the fields, then the overrides, when
 * references can find their targets. Problems collect in an error list, each with its JSON
 * position taken from a pointer stack, so pushes and pops must balance. A build that ends with
 * errors returns nothing. The queues point into the document, which must stay alive and unchanged
 * during the build.
 */
#include "engine/content/TemplateLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
namespace {

using nlohmann::json;

// Depth counts from 0 at a top node, so a node at depth 64 is still built and one at 65 is an
// error. This bounds the recursion in BuildNode.
constexpr int MaxNodeDepth = 64;

// Accepts an array of min to max numbers and writes only as many elements as it holds, so the
// caller's defaults survive in the rest. On false some elements may already be overwritten; use
// out only after true. It must have room for max floats.
bool ReadVec(const json& v, float* out, std::size_t min, std::size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// "Name[2]" → ("Name", 2); "Name" → ("Name", -1). False for a malformed index.
bool SplitIndexed(std::string_view segment, std::string_view& name, int& index) {
    index = -1;
    name = segment;
    if (segment.empty() || segment.back() != ']') return true;
    // The last bracket counts, so a node really named "Door[1]" can still be reached: "Door[1][0]"
    // splits into the name "Door[1]" and index 0.
    auto open = segment.rfind('[');
    if (open == std::string_view::npos) return false;
    std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    if (digits.empty()) return false;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The digits must be consumed to the end: "Ball[2x]" stops early and "Ball[-1]" parses to a
    // negative, and both are malformed.
    if (ec != std::errc() || ptr != digits.data() + digits.size() || index < 0) return false;
    name = segment.substr(0, open);
    return true;
}

// Keeps empty segments so that callers can reject them: "a/" gives "a" and "", and an empty path
// gives one empty segment, so the result has at least one element. The views point into path,
// which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

// Stops at the first member that isn't listed and hands back its key, so a node with two
// misspelled members reports one of them per run.
bool OnlyMembers(const json& obj, std::initializer_list<const char*> members, std::string& unknown) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = std::any_of(members.begin(), members.end(), [&](const char* m) { return it.key() == m; });
        if (!known) {
            unknown = it.key();
            return false;
        }
    }
    return true;
}

}  // namespace

// Keeps a reference to the prototype scene, where all entities are created. Errors, queues and
// roots are not reset between builds, so use one loader per document.
TemplateLoader::TemplateLoader(std::string file, Scene& prototypes) : _file(std::move(file)), _prototypes(prototypes) {}

// Only records the message, prefixed with the file label and, unless it is empty, the current JSON
// position. Callers decide whether to go on.
void TemplateLoader::Error(const std::string& message) {
    std::string p = Pointer();
    _errors.push_back(_file + ": " + (p.empty() ? std::string() : p + ": ") + message);
}

// Runs body with a queued position in place of the current one, then puts the current one back.
// Without it, errors of the second pass would be reported at the place where the first pass ended.
void TemplateLoader::WithPointer(const Tokens& tokens, const std::function<void()>& body) {
    Tokens saved;
    saved.swap(PointerTokens());
    PointerTokens() = tokens;
    body();
    PointerTokens().swap(saved);
}

// False means that the document can't be read as this kind at all. An unknown member is recorded
// as an error but still returns true, so the rest of the document is checked in the same run.
bool TemplateLoader::CheckHeader(const json& doc, const char* kind, std::initializer_list<const char*> members) {
    if (!doc.is_object()) {
        Error("expected a JSON object");
        return false;
    }
    auto k = doc.find("kind");
    if (k == doc.end() || !k->is_string() || k->get<std::string>() != kind) {
        PushPointer("kind");
        Error(std::string("expected \"") + kind + "\"");
        PopPointer();
        return false;
    }
    auto v = doc.find("version");
    // The version may be left out; if present it must be the integer 1, so 1.0 or "1" is rejected.
    if (v != doc.end() && !(v->is_number_integer() && v->get<int>() == 1)) {
        PushPointer("version");
        Error("unsupported version (1 is read)");
        PopPointer();
        return false;
    }
    std::string unknown;
    if (!OnlyMembers(doc, members, unknown)) {
        PushPointer(unknown);
        Error("unknown member");
        PopPointer();
    }
    return true;
}

// Returns the root only if no step recorded an error. Nodes already created below holder are not
// removed here on failure; that is left to whoever owns the holder.
Entity* TemplateLoader::BuildTemplate(const json& doc, Entity& holder) {
    if (!CheckHeader(doc, "template", {"kind", "version", "root"})) return nullptr;
    auto r = doc.find("root");
    if (r == doc.end()) {
        Error("missing \"root\"");
        return nullptr;
    }
    PushPointer("root");
    // FindByPath tells a template from a scene by whether this is set, so references can be
    // resolved only after the whole tree has been built.
    _root = BuildNode(*r, holder, 0);
    PopPointer();
    if (!_root) return nullptr;
    // Hands out the root before any field is read, and even if node errors were recorded. At this
    // point the tree is complete but its queued fields and overrides are not applied.
    if (onBuilt) onBuilt(*_root);
    // Runs despite earlier node errors, so one load can report mistakes in nodes and in fields
    // together.
    for (auto& p : _pendingFields) WithPointer(p.pointer, [&] { ReadFields(*p.component, *p.fields); });
    // Overrides come after the fields so that they have the last word, and run in the order in
    // which they were queued.
    for (auto& o : _pendingOverrides) WithPointer(o.pointer, [&] { ApplyOverride(o); });
    return _errors.empty() ? _root : nullptr;
}

std::vector<Entity*> TemplateLoader::BuildScene(const json& doc, Entity& holder) {
    if (!CheckHeader(doc, "scene", {"kind", "version", "roots"})) return {};
    auto r = doc.find("roots");
    if (r == doc.end() || !r->is_array()) {
        Error("expected \"roots\": [node, ...]");
        return {};
    }
    PushPointer("roots");
    for (std::size_t i = 0; i < r->size(); ++i) {
        PushPointer(std::to_string(i));
        // A node that fails leaves a gap in neither list nor numbering: _sceneRoots holds just the
        // built ones, in file order. Its errors still carry the index from the file.
        if (Entity* e = BuildNode((*r)[i], holder, 0)) _sceneRoots.push_back(e);
        PopPointer();
    }
    PopPointer();
    // Unlike BuildTemplate, stops before the fields when a node failed; with roots missing,
    // references to them would add errors that only repeat the first cause.
    if (!_errors.empty()) return {};
    for (auto& p : _pendingFields) WithPointer(p.pointer, [&] { ReadFields(*p.component, *p.fields); });
    for (auto& o : _pendingOverrides) WithPointer(o.pointer, [&] { ApplyOverride(o); });
    if (!_errors.empty()) return {};
    return _sceneRoots;
}

std::unique_ptr<Asset> TemplateLoader::BuildAsset(const json& doc) {
    // Makes FindByPath refuse object paths, since an asset has no entity tree to search.
    _isAsset = true;
    if (!CheckHeader(doc, "asset", {"kind", "version", "type", "fields"})) return nullptr;
    auto t = doc.find("type");
    if (t == doc.end() || !t->is_string()) {
        PushPointer("type");
        Error("expected an asset type name");
        PopPointer();
        return nullptr;
    }
    const TypeInfo* info = TypeRegistry::Global().Find(t->get<std::string>());
    std::unique_ptr<Asset> asset;
    if (info && info->create) {
        std::unique_ptr<Object> obj = info->create();
        // Ownership moves only once the cast has succeeded. If the type exists but isn't an asset,
        // obj keeps it and destroys it, and the check below reports the type as unknown.
        if (auto* a = dynamic_cast<Asset*>(obj.get())) {
            obj.release();
            asset.reset(a);
        }
    }
    if (!asset) {
        PushPointer("type");
        Error("unknown asset type \"" + t->get<std::string>() + "\"");
        PopPointer();
        return nullptr;
    }
    // As in BuildTemplate, the object is handed out before its fields are read. If a field then
    // fails, the asset is destroyed on return, so a receiver must not keep using the pointer after
    // a failed build.
    if (onBuilt) onBuilt(*asset);
    auto f = doc.find("fields");
    if (f != doc.end()) {
        PushPointer("fields");
        ReadObjectFields(*asset, *f, info->name.c_str());
        PopPointer();
    }
    if (!_errors.empty()) return nullptr;
    return asset;
}

// Creates the entity for one node and then, by recursion, those below it. Each null return comes
// before an entity is created, so null means that this node and its subtree are absent. Errors
// found later leave the entity in place and let its siblings be checked too.
Entity* TemplateLoader::BuildNode(const json& node, Entity& parent, int depth) {
    if (depth > MaxNodeDepth) {
        Error("children nested too deep (more than " + std::to_string(MaxNodeDepth) + " levels)");
        return nullptr;
    }
    if (!node.is_object()) {
        Error("expected a node object");
        return nullptr;
    }
    std::string unknown;
    if (!OnlyMembers(node, {"name", "tag", "layer", "active", "transform", "components", "children", "instance",
                            "override", "grid"},
                     unknown)) {
        PushPointer(unknown);
        Error("unknown node member");
        PopPointer();
    }
    auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get<std::string>().empty()) {
        PushPointer("name");
        Error("expected a non-empty name");
        PopPointer();
        return nullptr;
    }
    const bool isInstance = node.contains("instance");
    if (node.contains("override") && !isInstance) {
        PushPointer("override");
        Error("\"override\" needs an \"instance\"");
        PopPointer();
    }
    if (isInstance && node.contains("grid")) {
        PushPointer("grid");
        Error("a node is an instance or a grid, not both");
        PopPointer();
    }

    Entity* e = nullptr;
    if (isInstance) {
        PushPointer("instance");
        Entity* proto = InstanceOf(node["instance"]);
        PopPointer();
        if (!proto) return nullptr;
        // The copy already has the template's own components and children. What this node lists
        // under "components" and "children" is added to them, not put in their place.
        e = &_prototypes.Instantiate(*proto, &parent);
        e->SetName(name->get<std::string>());
    } else {
        e = &_prototypes.CreateEntity(name->get<std::string>(), &parent);
    }
    // The instance flag keeps the template's position, rotation and scale for whatever the node
    // doesn't mention.
    ApplyNodeFields(node, *e, isInstance);

    if (auto c = node.find("components"); c != node.end()) {
        PushPointer("components");
        BuildComponents(*c, *e);
        PopPointer();
    }
    if (auto ch = node.find("children"); ch != node.end()) {
        PushPointer("children");
        if (!ch->is_array()) {
            Error("expected an array of nodes");
        } else {
            for (std::size_t i = 0; i < ch->size(); ++i) {
                PushPointer(std::to_string(i));
                BuildNode((*ch)[i], *e, depth + 1);
                PopPointer();
            }
        }
        PopPointer();
    }
    // Grid entities are made after the written children and so follow them in child order, which
    // is the order that "Name[i]" paths count in.
    if (auto g = node.find("grid"); g != node.end() && !isInstance) {
        PushPointer("grid");
        ExpandGrid(*g, *e, depth);
        PopPointer();
    }
    // Recorded after the children: a nested instance's own overrides apply first, outer ones win.
    if (auto o = node.find("override"); o != node.end() && isInstance) {
        PushPointer("override");
        if (!o->is_object()) Error("expected {childPath: {componentType: {field: value}}}");
        else _pendingOverrides.push_back({e, &*o, PointerTokens()});
        PopPointer();
    }
    return e;
}

// Loads a template to instantiate. Each failure is reported at the current position and gives
// null; a path that loads an asset instead is also an error.
Entity* TemplateLoader::InstanceOf(const json& path) {
    if (!path.is_string()) {
        Error("expected a resource path");
        return nullptr;
    }
    const std::string p = path.get<std::string>();
    Resources::Status status;
    Object* obj = Resources::Load(p, &status);
    auto* root = dynamic_cast<Entity*>(obj);
    switch (status) {
        case Resources::Status::Missing: Error("no template \"" + p + "\""); return nullptr;
        case Resources::Status::Broken: Error("template \"" + p + "\" has errors"); return nullptr;
        case Resources::Status::Cycle: Error("instance cycle: \"" + p + "\" contains itself"); return nullptr;
        case Resources::Status::Loaded: break;
    }
    if (!root) Error("\"" + p + "\" is an asset, not a template");
    return root;
}

// Sets just the members that are present. It serves both nodes and the "node" entry of an
// override, which is why the transform can be told to keep values that aren't given.
void TemplateLoader::ApplyNodeFields(const json& node, Entity& e, bool isInstance) {
    if (auto t = node.find("tag"); t != node.end()) {
        PushPointer("tag");
        // An empty tag is accepted and ignored, so it can't be used to clear a tag that an
        // instance got from its template.
        if (!t->is_string()) Error("expected a string");
        else if (!t->get<std::string>().empty()) e.SetTag(t->get<std::string>());
        PopPointer();
    }
    if (auto l = node.find("layer"); l != node.end()) {
        PushPointer("layer");
        // Stays -1 for a value that is neither integer nor string, so one range check catches
        // wrong types, failed names and numbers outside 0..31.
        int layer = -1;
        if (l->is_number_integer()) layer = l->get<int>();
        else if (l->is_string()) layer = Resources::ResolveLayer(l->get<std::string>());
        if (layer < 0 || layer > 31) {
            if (l->is_string()) Error("unknown layer \"" + l->get<std::string>() + "\"");
            else Error("expected a layer name or a number 0..31");
        } else {
            e.SetLayer(layer);
        }
        PopPointer();
    }
    if (auto a = node.find("active"); a != node.end()) {
        PushPointer("active");
        if (!a->is_boolean()) Error("expected a boolean");
        else e.SetActive(a->get<bool>());
        PopPointer();
    }
    if (auto t = node.find("transform"); t != node.end()) {
        PushPointer("transform");
        ReadTransform(*t, e, isInstance);
        PopPointer();
    }
}

// With keepUnset, parts that aren't given keep their current value; otherwise they become zero
// position, no rotation and unit scale. A part that fails to parse records an error and falls back
// the same way.
void TemplateLoader::ReadTransform(const json& t, Entity& e, bool keepUnset) {
    if (!t.is_object()) return Error("expected {pos, rot, scale}");
    std::string unknown;
    if (!OnlyMembers(t, {"pos", "rot", "scale"}, unknown)) {
        PushPointer(unknown);
        Error("unknown transform member");
        PopPointer();
    }
    Transform& tr = e.GetTransform();
    Vec3 pos = keepUnset ? tr.LocalPosition() : Vec3{};
    Quat rot = keepUnset ? tr.LocalRotation() : Quat::Identity();
    Vec3 scale = keepUnset ? tr.LocalScale() : Vec3::One();
    if (auto p = t.find("pos"); p != t.end()) {
        float f[3] = {0, 0, 0};
        PushPointer("pos");
        // Two numbers leave f[2] at 0, so [3, 4] sets z to 0 even on an instance whose template
        // had another z. Give three numbers to choose z.
        if (ReadVec(*p, f, 2, 3)) pos = {f[0], f[1], f[2]};
        else Error("expected [x, y] or [x, y, z]");
        PopPointer();
    }
    if (auto r = t.find("rot"); r != t.end()) {
        float f[3] = {0, 0, 0};
        PushPointer("rot");
        // A single number turns about z; three are Euler angles. All are in degrees, and a pair is
        // not accepted.
        if (r->is_number()) rot = Quat::FromZ(r->get<float>());
        else if (ReadVec(*r, f, 3, 3)) rot = Quat::Euler(f[0], f[1], f[2]);
        else Error("expected z degrees or [x, y, z] degrees");
        PopPointer();
    }
    if (auto s = t.find("scale"); s != t.end()) {
        // Starts at 1 so that a pair such as [2, 3] gives (2, 3, 1) and doesn't flatten z.
        float f[3] = {1, 1, 1};
        PushPointer("scale");
        if (s->is_number()) scale = Vec3{1, 1, 1} * s->get<float>();
        else if (ReadVec(*s, f, 2, 3)) scale = {f[0], f[1], f[2]};
        else Error("expected a number, [x, y] or [x, y, z]");
        PopPointer();
    }
    tr.SetLocalPose(pos, rot);
    tr.SetLocalScale(scale);
}

// Attaches the listed components in order and queues their fields. A bad entry is reported and
// skipped, and the following ones are still built.
void TemplateLoader::BuildComponents(const json& list, Entity& e) {
    if (!list.is_array()) return Error("expected an array of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        PushPointer(std::to_string(i));
        const json& c = list[i];
        std::string unknown;
        if (!c.is_object()) {
            Error("expected {type, fields}");
        } else if (!c.contains("type") || !c["type"].is_string()) {
            PushPointer("type");
            Error("expected a component type name");
            PopPointer();
        } else {
            if (!OnlyMembers(c, {"type", "enabled", "fields"}, unknown)) {
                PushPointer(unknown);
                Error("unknown component member");
                PopPointer();
            }
            const std::string type = c["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Global().Find(type);
            std::unique_ptr<Component> comp;
            if (info && info->create) {
                std::unique_ptr<Object> obj = info->create();
                // The registry also creates objects that aren't components. Those fail the cast,
                // stay with obj and are destroyed, and the entry is reported as an unknown type.
                if (auto* cc = dynamic_cast<Component*>(obj.get())) {
                    obj.release();
                    comp.reset(cc);
                }
            }
            if (!comp) {
                PushPointer("type");
                Error("unknown component type \"" + type + "\"");
                PopPointer();
            } else {
                Component& attached = e.Attach(std::move(comp));
                if (auto en = c.find("enabled"); en != c.end()) {
                    PushPointer("enabled");
                    if (!en->is_boolean()) Error("expected a boolean");
                    else attached.SetEnabled(en->get<bool>());
                    PopPointer();
                }
                if (auto f = c.find("fields"); f != c.end()) {
                    PushPointer("fields");
                    // Fields wait because they may refer to nodes that aren't built yet, such as a
                    // later sibling. The position is copied with them, since the stack will have
                    // moved on, and the component must stay attached until they are read.
                    _pendingFields.push_back({&attached, &*f, PointerTokens()});
                    PopPointer();
                }
            }
        }
        PopPointer();
    }
}

namespace {
struct NamedPattern {
    std::string name;
    GridPattern pattern;
};
// The table is created on first use, so patterns can be added during static initialisation of
// other code. It starts with "square", the pattern used when a grid names none.
std::vector<NamedPattern>& GridPatterns() {
    static std::vector<NamedPattern> patterns{
        {"square", {true, [](int i, int count, int columns, Vec2 spacing) {
                        // Fills rows from left to right. The division needs columns to be at least
                        // 1, which ExpandGrid checks before calling.
                        const int row = i / columns, col = i % columns;
                        // The last row may be short and is centred by its own length. With count
                        // 5, columns 3 and spacing 1, index 3 has row 1, inRow 2 and centre 0.5,
                        // so x is -0.5, and index 4 gets 0.5.
                        const int inRow = std::min(columns, count - row * columns);
                        const float centre = static_cast<float>(inRow - 1) * 0.5f;
                        return Vec2{(static_cast<float>(col) - centre) * spacing.x, static_cast<float>(row) * spacing.y};
                    }}}};
    return patterns;
}
// The pointer leads into the vector, so adding a pattern may invalidate it. Look it up again
// instead of keeping it.
const GridPattern* FindGridPattern(const std::string& name) {
    for (const NamedPattern& p : GridPatterns())
        if (p.name == name) return &p.pattern;
    return nullptr;
}
// "expected \"square\", \"hex\" or \"disc\""
std::string ExpectedPatterns() {
    const auto& patterns = GridPatterns();
    std::string text = "expected ";
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (i > 0) text += i + 1 == patterns.size() ? " or " : ", ";
        text += "\"" + patterns[i].name + "\"";
    }
    return text;
}
}  // namespace

// Adds a pattern or replaces the one of the same name, so names stay unique and "square" can be
// redefined. Grids expanded earlier don't change.
void TemplateLoader::AddGridPattern(const std::string& name, GridPattern pattern) {
    for (NamedPattern& p : GridPatterns())
        if (p.name == name) {
            p.pattern = std::move(pattern);
            return;
        }
    GridPatterns().push_back({name, std::move(pattern)});
}

// {"template": {"res": path}, "count": n, "columns": c, "spacing": d or [dx, dy], "pattern": a grid
//  pattern's name (default "square"), "prefix": "Ball", "alternate": [{"layer": name, "z": z}, ...]}.
void TemplateLoader::ExpandGrid(const json& grid, Entity& e, int depth) {
    // The generated entities lie one level below the grid node, so they are held to the same limit
    // as written children.
    if (depth + 1 > MaxNodeDepth) return Error("children nested too deep");
    if (!grid.is_object()) return Error("expected {template, count, columns, spacing, pattern}");
    std::string unknown;
    if (!OnlyMembers(grid, {"template", "count", "columns", "spacing", "pattern", "prefix", "alternate"}, unknown)) {
        PushPointer(unknown);
        Error("unknown grid member");
        PopPointer();
    }
    // Null stands for an absent member, which lets optional members fall back to their defaults
    // and required ones report an error.
    auto member = [&](const char* key) -> const json* {
        auto it = grid.find(key);
        return it == grid.end() ? nullptr : &*it;
    };
    // All settings are checked before anything is created. Comparing with this count later stops
    // the grid for its own errors but not for those of other nodes.
    const std::size_t errorsBefore = _errors.size();
    auto fail = [&](const char* key, const std::string& msg) {
        PushPointer(key);
        Error(msg);
        PopPointer();
    };
    const json* tpl = member("template");
    if (!tpl || !tpl->is_object() || !tpl->contains("res")) return fail("template", "expected {\"res\": path}");
    int count = 0;
    // Count has no default: a missing one is an error, while 0 is valid and gives an empty grid.
    if (const json* c = member("count"); !c || !c->is_number_integer() || c->get<int>() < 0 || c->get<int>() > 10000)
        fail("count", "expected an integer 0..10000");
    else count = c->get<int>();
    const GridPattern* pattern = FindGridPattern("square");
    if (const json* p = member("pattern")) {
        const GridPattern* named = p->is_string() ? FindGridPattern(p->get<std::string>()) : nullptr;
        if (named) pattern = named;
        else fail("pattern", ExpectedPatterns());
    }
    int columns = 1;
    // Columns may be left out only if the pattern doesn't need them, and are then passed as 1. A
    // value that is given must be valid for any pattern.
    if (const json* c = member("columns")) {
        if (c->is_number_integer() && c->get<int>() >= 1) columns = c->get<int>();
        else fail("columns", "expected an integer >= 1");
    } else if (pattern->needsColumns) {
        fail("columns", "expected an integer >= 1");
    }
    float sx = 1, sy = 1;
    if (const json* s = member("spacing")) {
        float f[2];
        // A single number must be positive and is used for both axes. A pair is taken as it
        // stands, so negative steps can mirror the layout.
        if (s->is_number() && s->get<float>() > 0) sx = sy = s->get<float>();
        else if (ReadVec(*s, f, 2, 2)) sx = f[0], sy = f[1];
        else fail("spacing", "expected a positive number or [dx, dy]");
    }
    std::string prefix = "Ball";
    if (const json* p = member("prefix")) {
        if (p->is_string() && !p->get<std::string>().empty()) prefix = p->get<std::string>();
        else fail("prefix", "expected a non-empty string");
    }
    // Layer -1 means that the prototype's layer stays. For z no number could serve as such a mark,
    // since each is a possible position, hence the optional.
    struct Variant {
        int layer = -1;
        std::optional<float> z;
    };
    std::vector<Variant> variants;
    if (const json* a = member("alternate")) {
        PushPointer("alternate");
        if (!a->is_array() || a->empty()) Error("expected [{layer, z}, ...]");
        else
            for (std::size_t i = 0; i < a->size(); ++i) {
                PushPointer(std::to_string(i));
                const json& v = (*a)[i];
                Variant var;
                if (!v.is_object() || !OnlyMembers(v, {"layer", "z"}, unknown)) Error("expected {layer, z}");
                else {
                    if (auto l = v.find("layer"); l != v.end()) {
                        // A value that is neither string nor integer becomes -1 and fails the
                        // range check below with the unknown names.
                        var.layer = l->is_string() ? Resources::ResolveLayer(l->get<std::string>())
                                    : l->is_number_integer() ? l->get<int>() : -1;
                        if (var.layer < 0 || var.layer > 31) Error("unknown layer");
                    }
                    if (auto z = v.find("z"); z != v.end()) {
                        if (z->is_number()) var.z = z->get<float>();
                        else Error("expected a number for z");
                    }
                }
                variants.push_back(var);
                PopPointer();
            }
        PopPointer();
    }
    // Leaves before the template is loaded and before the first entity exists, so a faulty grid is
    // not half filled.
    if (_errors.size() != errorsBefore) return;
    PushPointer("template");
    PushPointer("res");
    Entity* proto = InstanceOf((*tpl)["res"]);
    PopPointer();
    PopPointer();
    if (!proto) return;

    for (int i = 0; i < count; ++i) {
        // The pattern gets the total count as well as the index, because a layout may depend on
        // it, as the centred last row of "square" does.
        const Vec2 offset = pattern->place(i, count, columns, Vec2{sx, sy});
        const float x = offset.x, y = offset.y;
        Entity& ball = _prototypes.Instantiate(*proto, &e);
        ball.SetName(prefix + std::to_string(i));
        // The offset is added to the prototype's own local position and is relative to the grid
        // node, so moving that node moves the whole grid.
        Vec3 p = ball.GetTransform().LocalPosition() + Vec3{x, y, 0};
        if (!variants.empty()) {
            // Variants repeat in turn: with two of them, indices 0, 2, 4 take the first and 1, 3,
            // 5 the second.
            const Variant& v = variants[static_cast<std::size_t>(i) % variants.size()];
            if (v.layer >= 0) ball.SetLayer(v.layer);
            // Replaces z outright, while x and y keep the sum of prototype position and offset.
            if (v.z) p.z = *v.z;
        }
        ball.GetTransform().SetLocalPosition(p);
    }
}

// Looks up each JSON key among the registered fields of the object's type and lets that field's
// reader convert the value. True only says that fields was an object; failures of single fields
// are found in the error list.
bool TemplateLoader::ReadObjectFields(Object& obj, const json& fields, const char* typeName) {
    if (!fields.is_object()) {
        Error("expected {field: value}");
        return false;
    }
    // Goes by the object's runtime type, so the fields of the actual derived class are found
    // through the base reference. An unregistered type makes each key an unknown field.
    const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(obj)));
    // nlohmann::json keeps object members sorted by key, so fields are set in that order and not
    // as written in the file. A reader must not rely on another field being set first.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        PushPointer(it.key());
        const FieldInfo* f = info ? info->Field(it.key()) : nullptr;
        if (!f || !f->read) Error(std::string("unknown field of ") + typeName);
        else f->read(obj, it.value(), *this);
        PopPointer();
    }
    return true;
}

void TemplateLoader::ReadFields(Component& c, const json& fields) {
    const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(c)));
    ReadObjectFields(c, fields, info ? info->name.c_str() : "the component");
}

// Applies one queued override: the outer keys are paths from the instance, the inner ones
// component types or "node". A key that fails is reported and the others are still applied.
void TemplateLoader::ApplyOverride(const PendingOverride& o) {
    for (auto it = o.override->begin(); it != o.override->end(); ++it) {
        PushPointer(it.key());
        Entity* target = FindByPath(it.key(), o.instance);
        if (target && !it.value().is_object()) Error("expected {componentType: {field: value}}");
        if (target && it.value().is_object()) {
            for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                PushPointer(c.key());
                // This word is taken before component names are looked up, so a component type
                // called "node" could not be overridden.
                if (c.key() == "node") {
                    std::string unknown;
                    if (!c.value().is_object()) Error("expected {active, layer, tag, transform}");
                    else if (!OnlyMembers(c.value(), {"active", "layer", "tag", "transform"}, unknown)) {
                        PushPointer(unknown);
                        Error("not an overridable node member");
                        PopPointer();
                    } else {
                        // Passing true keeps the rest of the transform: overriding only "pos"
                        // leaves rotation and scale as the template set them.
                        ApplyNodeFields(c.value(), *target, true);
                    }
                } else {
                    // Pick expects its component spec as JSON, so the key is wrapped. This also
                    // gives overrides the "Type#index" form for an entity with several components
                    // of a type.
                    json componentName = c.key();
                    Object* comp = Pick(*target, it.key(), &componentName, RefType::Of<Component>());
                    if (comp) {
                        // The component found may be of a more specific type than the key says, so
                        // error messages use the name registered for its actual type.
                        const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(*comp)));
                        ReadObjectFields(*comp, c.value(), info ? info->name.c_str() : c.key().c_str());
                    }
                }
                PopPointer();
            }
        }
        PopPointer();
    }
}

// Walks a path such as "Row/Ball[2]": the child "Row" of the base, then the third child of it
// named "Ball". With no base it starts at the template root or, in a scene, among the scene's
// roots. Each failure is reported once, at the segment that failed, and gives null.
Entity* TemplateLoader::FindByPath(const std::string& path, Entity* base) {
    if (_isAsset) {
        Error("an asset holds no objects; use {\"res\": path}");
        return nullptr;
    }
    // A scene has no single root entity, so cur is null until the first segment has picked one of
    // the roots.
    const bool scene = !base && !_root;
    const char* top = scene ? "the scene" : base ? "the instance" : "the root";
    if (!base) base = _root;
    // An empty path or "." means the start itself. In a scene there is no such entity, so both go
    // on to the lookup and normally end in an error.
    if (!scene && (path.empty() || path == ".")) return base;
    std::vector<std::string_view> segments = SplitPath(path);
    std::size_t first = 0;
    // A leading "." is skipped, which makes "./Ball" the same as "Ball". Only the first segment
    // gets this treatment.
    if (!scene && segments[0] == ".") first = 1;
    Entity* cur = base;
    std::string walked;
    for (std::size_t s = first; s < segments.size(); ++s) {
        std::string_view name;
        int index = -1;
        // Empty segments are refused here, so "Row//Ball" and "Row/" are malformed and do not
        // quietly match "Row".
        if (segments[s].empty() || !SplitIndexed(segments[s], name, index)) {
            Error("malformed path \"" + path + "\"");
            return nullptr;
        }
        std::vector<Entity*> matches;
        // The first segment of a scene path must take the roots, as cur is still null then.
        const std::vector<Entity*>& candidates =
            (scene && s == first) ? _sceneRoots : cur->GetTransform().Children();
        for (Entity* c : candidates)
            if (c->Name() == name) matches.push_back(c);
        const std::string where = walked.empty() ? std::string(top) : "\"" + walked + "\"";
        if (matches.empty()) {
            Error("no object \"" + path + "\": no child \"" + std::string(name) + "\" under " + where);
            return nullptr;
        }
        // Without an index the name has to be unique among its siblings. Picking the first would
        // let a reference change its target when a sibling is added.
        if (index < 0 && matches.size() > 1) {
            Error("ambiguous path \"" + path + "\": " + std::to_string(matches.size()) + " children named \"" +
                  std::string(name) + "\" under " + where + "; address one as " + std::string(name) + "[i]");
            return nullptr;
        }
        // Indices count from 0 among equally named siblings: with two called "Ball", "Ball[1]" is
        // the last valid path.
        if (index >= static_cast<int>(matches.size())) {
            Error("no object \"" + path + "\": only " + std::to_string(matches.size()) + " named \"" +
                  std::string(name) + "\" under " + where);
            return nullptr;
        }
        cur = matches[index < 0 ? 0 : static_cast<std::size_t>(index)];
        if (!walked.empty()) walked += "/";
        // Keeps the segment with its index, so a later error names exactly the parent that was
        // searched.
        walked += std::string(segments[s]);
    }
    return cur;
}

// Gives the wanted type a readable name for error messages. An unregistered type falls back to the
// name from type_info, whose form depends on the compiler.
std::string TemplateLoader::TypeName(const RefType& want) const {
    if (!want.type) return "object";
    if (*want.type == typeid(Entity)) return "Entity";
    if (*want.type == typeid(Component)) return "Component";
    if (*want.type == typeid(Asset)) return "Asset";
    if (const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(*want.type))) return info->name;
    return want.type->name();
}

// Chooses what a reference to an entity yields. With a component spec, that component must exist;
// without one, the entity itself is tried first and then its components in order, so the first
// acceptable one wins. Path is used only in messages.
Object* TemplateLoader::Pick(Entity& e, const std::string& path, const json* componentSpec, const RefType& want) {
    if (componentSpec) {
        if (!componentSpec->is_string()) {
            Error("expected a component type name");
            return nullptr;
        }
        std::string_view componentName = componentSpec->get_ref<const std::string&>();
        std::string_view typeName = componentName;
        int index = 0;
        // "Light#1" asks for the second matching component, as the index counts from 0. Without
        // "#" the index stays 0, so "Light" and "Light#0" mean the same.
        if (auto hash = componentName.find('#'); hash != std::string_view::npos) {
            typeName = componentName.substr(0, hash);
            std::string_view digits = componentName.substr(hash + 1);
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || index < 0) {
                Error("malformed component \"" + std::string(componentName) + "\" (Type or Type#index)");
                return nullptr;
            }
        }
        const TypeInfo* info = TypeRegistry::Global().Find(typeName);
        if (!info || !info->isInstance) {
            Error("unknown component type \"" + std::string(typeName) + "\"");
            return nullptr;
        }
        int seen = 0;
        Component* found = nullptr;
        for (const auto& c : e.Components()) {
            if (!info->isInstance(*c)) continue;
            // Counts only components that match the type; the others on the entity don't shift the
            // index.
            if (seen++ == index) {
                found = c.get();
                break;
            }
        }
        if (!found) {
            Error("no " + std::string(componentName) + " on \"" + path + "\"");
            return nullptr;
        }
        if (want.accepts(*found)) return found;
        // If an entity is wanted, the component acts as a condition: the entity is returned, but
        // only because it has that component.
        if (want.accepts(e)) return &e;
        Error(std::string(componentName) + " on \"" + path + "\" is not a " + TypeName(want));
        return nullptr;
    }
    if (want.accepts(e)) return &e;
    for (const auto& c : e.Components())
        if (want.accepts(*c)) return c.get();
    Error("\"" + path + "\" has no " + TypeName(want));
    return nullptr;
}

// Resolves a "res" path to an asset or to a part of a template. The status is handled first, so
// each kind of load failure gets its own message and the code below sees only loaded objects.
Object* TemplateLoader::LoadResource(const json& res, const json* componentSpec, const RefType& want) {
    if (!res.is_string()) {
        Error("expected {\"res\": path}");
        return nullptr;
    }
    const std::string path = res.get<std::string>();
    Resources::Status status;
    Object* obj = Resources::Load(path, &status);
    switch (status) {
        case Resources::Status::Missing: Error("no resource \"" + path + "\""); return nullptr;
        case Resources::Status::Broken: Error("resource \"" + path + "\" has errors"); return nullptr;
        case Resources::Status::Cycle: Error("resource cycle: \"" + path + "\" refers to itself"); return nullptr;
        case Resources::Status::Loaded: break;
    }
    // A template's root goes through the same choice as an object path, so a field that wants a
    // component gets it from the root entity and not from its children.
    if (auto* root = dynamic_cast<Entity*>(obj)) return Pick(*root, path, componentSpec, want);
    if (componentSpec) {
        Error("\"" + path + "\" is an asset; \"component\" applies to templates");
        return nullptr;
    }
    if (obj && want.accepts(*obj)) return obj;
    Error("\"" + path + "\" is not a " + TypeName(want));
    return nullptr;
}

// Calls assign at most once: with null for a JSON null, or with an object that want accepts. On an
// error it isn't called, so the field keeps its previous value.
void TemplateLoader::ResolveRef(const json& value, const RefType& want, std::function<void(Object*)> assign) {
    if (value.is_null()) return assign(nullptr);
    if (!value.is_object()) return Error("expected {\"ref\": path}, {\"res\": path} or null");
    std::string unknown;
    // Equal results mean that both members or neither are present, and both cases are errors. Past
    // this check exactly one exists, which the constant access to "ref" below relies on.
    if (!OnlyMembers(value, {"ref", "res", "component"}, unknown) || (value.contains("ref") == value.contains("res")))
        return Error("expected {\"ref\": path} or {\"res\": path}, optionally with \"component\"");
    auto comp = value.find("component");
    const json* componentName = comp == value.end() ? nullptr : &*comp;
    Object* found = nullptr;
    if (auto res = value.find("res"); res != value.end()) {
        PushPointer("res");
        found = LoadResource(*res, componentName, want);
        PopPointer();
    } else {
        const json& ref = value["ref"];
        PushPointer("ref");
        if (!ref.is_string()) Error("expected an object path");
        else if (Entity* e = FindByPath(ref.get<std::string>(), nullptr)) found = Pick(*e, ref.get<std::string>(), componentName, want);
        PopPointer();
    }
    if (found) assign(found);
}

// Reads a list given as an array of references, as {"refs": path} for the matching children of one
// entity, or as null for an empty list. It is all or nothing: a single error leaves the field as
// it was.
void TemplateLoader::ResolveRefs(const json& value, const RefType& want,
                                 std::function<void(std::vector<Object*>)> assign) {
    if (value.is_null()) return assign({});
    const std::size_t errorsBefore = _errors.size();
    std::vector<Object*> out;
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            PushPointer(std::to_string(i));
            // A null element is a valid reference and is kept as a null pointer, so positions in
            // the list match those in the file.
            ResolveRef(value[i], want, [&out](Object* o) { out.push_back(o); });
            PopPointer();
        }
    } else if (value.is_object() && value.contains("refs")) {
        std::string unknown;
        if (!OnlyMembers(value, {"refs", "component"}, unknown)) return Error("expected {\"refs\": path, \"component\": type}");
        const json& refs = value["refs"];
        auto comp = value.find("component");
        const json* componentName = comp == value.end() ? nullptr : &*comp;
        PushPointer("refs");
        Entity* parent = refs.is_string() ? FindByPath(refs.get<std::string>(), nullptr) : nullptr;
        if (!refs.is_string()) Error("expected an object path");
        PopPointer();
        if (parent) {
            const TypeInfo* info = nullptr;
            if (componentName) {
                // The whole string is looked up as a type here, so no index is split off as Pick
                // does.
                if (componentName->is_string()) info = TypeRegistry::Global().Find(componentName->get<std::string>());
                if (!info || !info->isInstance) {
                    PushPointer("component");
                    Error("unknown component type");
                    PopPointer();
                    return;
                }
            }
            const std::string base = refs.get<std::string>();
            for (Entity* child : parent->GetTransform().Children()) {
                // Built only for error messages: base "Rack" and child "Ball3" give "Rack/Ball3",
                // while base "." gives "Ball3".
                const std::string childPath = (base == "." || base.empty() ? "" : base + "/") + child->Name();
                bool has = false;
                if (info) {
                    for (const auto& c : child->Components()) has = has || info->isInstance(*c);
                } else {
                    // With no component named, a child counts if it or one of its components has
                    // the wanted type.
                    has = want.accepts(*child);
                    for (const auto& c : child->Components()) has = has || want.accepts(*c);
                }
                // Children without a match are passed over silently; calling Pick on them would
                // record an error and spoil the whole list.
                if (!has) continue;
                // Pick can still fail if the named component exists but neither it nor the child
                // is of the wanted type, and that is reported as an error.
                if (Object* o = Pick(*child, childPath, componentName, want)) out.push_back(o);
            }
        }
    } else {
        return Error("expected [refs...], {\"refs\": path, \"component\": type} or null");
    }
    // A parent that wasn't found has already recorded its error, so it ends here without an
    // assignment. A parent with no matching children assigns an empty list.
    if (_errors.size() == errorsBefore) assign(std::move(out));
}

}  // namespace eng
