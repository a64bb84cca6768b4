#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/FieldTraits.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng::gfx {

// Materials and meshes by resource path ("Materials/Ball" → <root>/Materials/Ball.json), loaded once
// and shared. Built-in meshes: "Sphere", "Quad", "Box".
//   material: {"kind": "material", "shader": "Lit"|"Unlit", "params": {"_LightColor": [r, g, b, a],
//              "_Glossiness": 0.5, "_Curvature": {"vector": [x, y, z, w]}}, "mainTexture": "Textures/WallTiles"}
//   mesh:     {"kind": "mesh", "primitive": "Sphere", "radius": 0.5, "segments": 20, "rings": 14}
//             or {"kind": "mesh", "vertices": [[x, y, z], ...], "triangles": [...], "uv": [[u, v], ...]}
class RenderAssets {
public:
    // Where resource paths are looked up (default: the content folder's resources).
    static void SetRoot(std::string root);
    static const std::string& Root();

    // nullptr and an error naming the file when missing or broken.
    static std::shared_ptr<Material> LoadMaterial(std::string_view path);
    static std::shared_ptr<Mesh> LoadMesh(std::string_view path);
    static std::shared_ptr<Mesh> BuiltinMesh(std::string_view name);
    static void ClearCache();

    // Parse an inline description; the error text is empty on success.
    static std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& j, std::string& error);
    static std::shared_ptr<Mesh> MeshFromJson(const nlohmann::json& j, std::string& error);
};

// Reads {"name": value} parameters (number = float, array = colour, {"vector": [...]} = vector).
bool ReadParamsInto(const nlohmann::json& params, ParamSet& out, std::string& error);

}  // namespace eng::gfx

namespace eng {

// Authored material fields: {"res": path}, an inline material object, or null.
template <>
struct FieldTraits<std::shared_ptr<gfx::Material>> {
    static void Read(const nlohmann::json& v, std::shared_ptr<gfx::Material>& out, LoadContext& ctx);
    static void Remap(std::shared_ptr<gfx::Material>&, const CloneMap&) {}
};

// Authored mesh fields: {"res": path}, a built-in name ("Sphere"), an inline mesh object, or null.
template <>
struct FieldTraits<std::shared_ptr<gfx::Mesh>> {
    static void Read(const nlohmann::json& v, std::shared_ptr<gfx::Mesh>& out, LoadContext& ctx);
    static void Remap(std::shared_ptr<gfx::Mesh>&, const CloneMap&) {}
};

// Parameter overrides: {"_LightColor": [r, g, b, a], "_Glossiness": 0.4, "_Dir": {"vector": [...]}}.
template <>
struct FieldTraits<gfx::PropertyBlock> {
    static void Read(const nlohmann::json& v, gfx::PropertyBlock& out, LoadContext& ctx);
    static void Remap(gfx::PropertyBlock&, const CloneMap&) {}
};

}  // namespace eng
