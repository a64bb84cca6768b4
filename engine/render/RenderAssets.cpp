/*
 * Turns JSON into shared materials and meshes. Loading by path looks in the cache first, then
 * reads the file under the root, parses it and stores the result, so later callers get the same
 * object. The inline parsers do the same work without the cache and give a new object on each
 * call. The field readers at the end choose between these by the shape of the authored value.
 * Errors travel up as text: parsers fill a string, path loads log it, and field readers report to
 * the load context.
 */
#include "engine/render/RenderAssets.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/content/ContentDir.h"

namespace eng::gfx {
namespace {
// The transparent comparator `std::less<>` lets the maps be searched with a string_view without
// building a string first.
struct Cache {
    std::string root = (ContentDir::Get() / "resources").string();
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes;
};
// Built on first use, which is also when the content folder is asked for the default root.
Cache& C() {
    static Cache c;
    return c;
}

}  // namespace

// Adds to `out` without clearing it and stops at the first bad value; parameters read before that
// stay set.
bool ReadParamsInto(const nlohmann::json& params, ParamSet& out, std::string& error) {
    if (!params.is_object()) {
        error = "params must be an object";
        return false;
    }
    for (auto it = params.begin(); it != params.end(); ++it) {
        const auto& v = it.value();
        PropertyId id = PropertyToId(it.key());
        // Writes only the components given, so with three numbers the fourth keeps the caller's
        // default: [1, 0, 0] becomes (1, 0, 0, 1) as a colour and (1, 0, 0, 0) as a vector.
        auto floats = [&](const nlohmann::json& arr, float* f) {
            if (!arr.is_array() || arr.size() < 3 || arr.size() > 4) return false;
            for (std::size_t i = 0; i < arr.size(); ++i) {
                if (!arr[i].is_number()) return false;
                f[i] = arr[i].get<float>();
            }
            return true;
        };
        if (v.is_number()) {
            out.SetFloat(id, v.get<float>());
        } else if (v.is_array()) {
            float f[4] = {0, 0, 0, 1};
            if (!floats(v, f)) {
                error = "param \"" + it.key() + "\": expected [r, g, b] or [r, g, b, a]";
                return false;
            }
            out.SetColor(id, {f[0], f[1], f[2], f[3]});
        } else if (v.is_object() && v.contains("vector")) {
            float f[4] = {0, 0, 0, 0};
            if (!floats(v["vector"], f)) {
                error = "param \"" + it.key() + "\": expected {\"vector\": [x, y, z, w]}";
                return false;
            }
            out.SetVector(id, {f[0], f[1], f[2], f[3]});
        } else {
            error = "param \"" + it.key() + "\": expected a number, a colour or {\"vector\": [...]}";
            return false;
        }
    }
    return true;
}

namespace {
bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is checked next.
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    return true;
}
}  // namespace

// Affects files read from now on; paths already cached keep their objects until ClearCache().
void RenderAssets::SetRoot(std::string root) { C().root = std::move(root); }
const std::string& RenderAssets::Root() { return C().root; }

// Drops only the cache's own references. Objects still held elsewhere live on, and the next load
// of the same path makes a separate one.
void RenderAssets::ClearCache() {
    C().materials.clear();
    C().meshes.clear();
}

// Absent keys leave the new material's defaults in place, and unknown keys are ignored. An error
// drops the half-filled material, so callers get a complete one or nullptr.
std::shared_ptr<Material> RenderAssets::MaterialFromJson(const nlohmann::json& j, std::string& error) {
    error.clear();
    if (!j.is_object()) {
        error = "a material must be an object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    if (auto it = j.find("shader"); it != j.end()) {
        // A shader that is not a string becomes the empty name and ends in the unknown shader
        // error.
        std::string s = it->is_string() ? it->get<std::string>() : "";
        if (s == "Lit") m->SetShader(ShaderKind::Lit);
        else if (s == "Unlit") m->SetShader(ShaderKind::Unlit);
        else {
            error = "unknown shader \"" + s + "\" (Lit or Unlit)";
            return nullptr;
        }
    }
    if (auto it = j.find("name"); it != j.end() && it->is_string()) m->SetName(it->get<std::string>());
    if (auto it = j.find("params"); it != j.end() && !ReadParamsInto(*it, *m, error)) return nullptr;
    if (auto it = j.find("mainTexture"); it != j.end()) {
        if (!it->is_string()) {
            error = "\"mainTexture\" must be a resource path";
            return nullptr;
        }
        m->SetMainTexture(ui::Sprite::Load(it->get<std::string>()));  // a missing picture is reported there
    }
    return m;
}

// A "primitive" key takes precedence: when present, any vertex data in the object is not read.
std::shared_ptr<Mesh> RenderAssets::MeshFromJson(const nlohmann::json& j, std::string& error) {
    error.clear();
    if (!j.is_object()) {
        error = "a mesh must be an object";
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    // A missing key or a value that is not a number silently gives the default.
    auto num = [&](const char* key, float def) {
        auto it = j.find(key);
        return it != j.end() && it->is_number() ? it->get<float>() : def;
    };
    if (auto it = j.find("primitive"); it != j.end()) {
        std::string p = it->is_string() ? it->get<std::string>() : "";
        if (p == "Sphere")
            MeshBuilder::Sphere(*mesh, num("radius", 0.5f), static_cast<int>(num("segments", 20)),
                                static_cast<int>(num("rings", 14)));
        else if (p == "Quad")
            MeshBuilder::Quad(*mesh, num("width", 1), num("height", 1));
        else if (p == "Box")
            MeshBuilder::Box(*mesh, {num("x", 1), num("y", 1), num("z", 1)});
        else {
            error = "unknown primitive \"" + p + "\" (Sphere, Quad or Box)";
            return nullptr;
        }
        mesh->name = p;
        return mesh;
    }
    // at() and the conversions throw on missing keys and wrong types; the catch below turns that
    // into error text, so bad data does not escape as an exception.
    try {
        // A vertex of two numbers lies in the plane z = 0.
        for (const auto& v : j.at("vertices")) mesh->vertices.push_back({v.at(0), v.at(1), v.size() > 2 ? v.at(2).get<float>() : 0.f});
        std::vector<int> tris = j.at("triangles").get<std::vector<int>>();
        // Indices are checked before the mesh receives them: with 4 vertices, 0 to 3 pass and 4 is
        // refused.
        for (int t : tris)
            if (t < 0 || t >= static_cast<int>(mesh->vertices.size())) {
                error = "triangle index out of range";
                return nullptr;
            }
        if (tris.size() % 3 != 0) {
            error = "triangle list length is not a multiple of 3";
            return nullptr;
        }
        mesh->SetTriangles(tris);
        if (j.contains("uv"))
            for (const auto& v : j["uv"]) mesh->uv.push_back({v.at(0), v.at(1)});
        if (j.contains("normals"))
            for (const auto& v : j["normals"]) mesh->normals.push_back({v.at(0), v.at(1), v.at(2)});
    } catch (const nlohmann::json::exception& e) {
        error = std::string("bad mesh data: ") + e.what();
        return nullptr;
    }
    // Authored normals are kept only when there is one per vertex. Otherwise, as when none were
    // given, they are recalculated, which needs the triangles set above.
    if (mesh->normals.size() != mesh->vertices.size()) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Only successes are cached, so after a failure the next call tries the file again.
std::shared_ptr<Material> RenderAssets::LoadMaterial(std::string_view path) {
    Cache& c = C();
    if (auto it = c.materials.find(path); it != c.materials.end()) return it->second;
    std::string file = c.root + "/" + std::string(path) + ".json";
    nlohmann::json j;
    std::string error;
    std::shared_ptr<Material> m;
    if (ReadJsonFile(file, j, error)) {
        m = MaterialFromJson(j, error);
        // Parser errors do not know the file, so its name is put in front here; ReadJsonFile()
        // already includes it in its own.
        if (!error.empty()) error = file + ": " + error;
    }
    if (!m) {
        Log::Error("material " + std::string(path) + " not loaded: " + error);
        return nullptr;
    }
    // A name written in the file wins over the path.
    if (m->Name().empty()) m->SetName(std::string(path));
    c.materials.emplace(std::string(path), m);
    return m;
}

// An unknown name returns nullptr without logging or caching; the caller reports it.
std::shared_ptr<Mesh> RenderAssets::BuiltinMesh(std::string_view name) {
    Cache& c = C();
    // The prefix keeps a built-in "Sphere" apart from a mesh file with the path "Sphere", as both
    // live in one map.
    std::string key = "builtin:" + std::string(name);
    if (auto it = c.meshes.find(key); it != c.meshes.end()) return it->second;
    auto mesh = std::make_shared<Mesh>();
    if (name == "Sphere") MeshBuilder::Sphere(*mesh);
    else if (name == "Quad") MeshBuilder::Quad(*mesh);
    else if (name == "Box") MeshBuilder::Box(*mesh);
    else return nullptr;
    mesh->name = std::string(name);
    c.meshes.emplace(key, mesh);
    return mesh;
}

// Callers share one mesh, so changing it in place shows wherever it is used;
// MeshRenderer::GetMesh() makes a copy for that purpose.
std::shared_ptr<Mesh> RenderAssets::LoadMesh(std::string_view path) {
    Cache& c = C();
    if (auto it = c.meshes.find(path); it != c.meshes.end()) return it->second;
    std::string file = c.root + "/" + std::string(path) + ".json";
    nlohmann::json j;
    std::string error;
    std::shared_ptr<Mesh> mesh;
    if (ReadJsonFile(file, j, error)) {
        mesh = MeshFromJson(j, error);
        if (!error.empty()) error = file + ": " + error;
    }
    if (!mesh) {
        Log::Error("mesh " + std::string(path) + " not loaded: " + error);
        return nullptr;
    }
    // Replaces the primitive's name that MeshFromJson() may have set, so a loaded mesh is known by
    // its path.
    mesh->name = std::string(path);
    c.meshes.emplace(std::string(path), mesh);
    return mesh;
}

}  // namespace eng::gfx

namespace eng {

// A path gives the shared cached material, an inline object one of its own. When a path fails to
// load, `out` becomes null; when an inline object is bad, `out` keeps its former value.
void FieldTraits<std::shared_ptr<gfx::Material>>::Read(const nlohmann::json& v, std::shared_ptr<gfx::Material>& out,
                                                       LoadContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (v.is_object() && v.contains("res")) {
        if (!v["res"].is_string()) return ctx.Error("expected {\"res\": path}");
        out = gfx::RenderAssets::LoadMaterial(v["res"].get<std::string>());
        if (!out) ctx.Error("material not found: " + v["res"].get<std::string>());
        return;
    }
    std::string error;
    auto m = gfx::RenderAssets::MaterialFromJson(v, error);
    if (!m) return ctx.Error(error);
    out = std::move(m);
}

void FieldTraits<std::shared_ptr<gfx::Mesh>>::Read(const nlohmann::json& v, std::shared_ptr<gfx::Mesh>& out,
                                                   LoadContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    // A bare string is a built-in name, not a path; files need the {"res": path} form.
    if (v.is_string()) {
        out = gfx::RenderAssets::BuiltinMesh(v.get<std::string>());
        if (!out) ctx.Error("unknown built-in mesh \"" + v.get<std::string>() + "\"");
        return;
    }
    if (v.is_object() && v.contains("res")) {
        if (!v["res"].is_string()) return ctx.Error("expected {\"res\": path}");
        out = gfx::RenderAssets::LoadMesh(v["res"].get<std::string>());
        if (!out) ctx.Error("mesh not found: " + v["res"].get<std::string>());
        return;
    }
    // Anything else is parsed as an inline mesh, so a value of the wrong type, such as a number,
    // is reported by the parser.
    std::string error;
    auto m = gfx::RenderAssets::MeshFromJson(v, error);
    if (!m) return ctx.Error(error);
    out = std::move(m);
}

void FieldTraits<gfx::PropertyBlock>::Read(const nlohmann::json& v, gfx::PropertyBlock& out, LoadContext& ctx) {
    std::string error;
    // Cleared first, so that the block holds only what `v` lists and no earlier overrides remain.
    // Null is not an object and is reported as an error, with the block left empty.
    out.Clear();
    if (!gfx::ReadParamsInto(v, out, error)) ctx.Error(error);
}

}  // namespace eng
