#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Entity.h"

namespace eng {

class Scene;

// Builds prototype trees and data assets from parsed documents:
//   template  {"kind": "template", "version": 1, "root": node}
//   scene     {"kind": "scene", "version": 1, "roots": [node, ...]}
//   asset     {"kind": "asset", "version": 1, "type": "CupsConfiguration", "fields": {...}}
// node: name (required), tag, layer (name or number), active, transform {pos, rot, scale}, components
// [{type, enabled, fields}], children [node...], instance (resource path) with override
// {childPath: {"node": {...}, "Type" | "Type#1": {field: value}}}, grid (generated children).
// Instance nodes: name, tag, layer, active and the given transform parts replace the template root's;
// extra components and children are appended; override paths are relative to the instance root
// ("." is the root), and outer overrides win over nested ones.
// Field values: {"ref": "A/B[1]", "component": "Type#1"}, {"refs": "A", "component": "Type"} or an
// array of refs, {"res": path} (a template root, a component on it, or an asset), null. Paths start
// at the file's root (a scene's first segment names one of its roots), wherever the reference is
// written, overrides included. Same-named siblings are fine until a path names them without [i].
// Trees are built inactive under a holder entity, so no hook runs. All errors are collected, each
// prefixed with the file and the JSON pointer; a caller drops the result when there are any.
// Where a grid node puts its copies: the offset of copy `index` of `count`, in rows of `columns`,
// `spacing` apart. "square" (rows growing upwards, centred on x) is built in; the game adds its own.
struct GridPattern {
    bool needsColumns = true;
    std::function<Vec2(int index, int count, int columns, Vec2 spacing)> place;
};

class TemplateLoader final : public LoadContext {
public:
    // Makes `name` a value of a grid's "pattern" (a name given again replaces the pattern).
    static void AddGridPattern(const std::string& name, GridPattern pattern);

    // `file` names the document in messages ("Levels/Chunked/Border/B7.json").
    TemplateLoader(std::string file, Scene& prototypes);

    // Called once the tree or asset exists and before fields are read (back references while loading).
    std::function<void(Object&)> onBuilt;

    Entity* BuildTemplate(const nlohmann::json& doc, Entity& holder);
    std::vector<Entity*> BuildScene(const nlohmann::json& doc, Entity& holder);
    std::unique_ptr<Asset> BuildAsset(const nlohmann::json& doc);

    const std::vector<std::string>& Errors() const { return _errors; }

    // LoadContext
    void Error(const std::string& message) override;
    void ResolveRef(const nlohmann::json& value, const RefType& want, std::function<void(Object*)> assign) override;
    void ResolveRefs(const nlohmann::json& value, const RefType& want,
                     std::function<void(std::vector<Object*>)> assign) override;

private:
    using Tokens = std::vector<std::string>;
    // Fields are read once the whole tree exists, so references may point forward.
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        Tokens pointer;
    };
    struct PendingOverride {
        Entity* instance;
        const nlohmann::json* override;
        Tokens pointer;
    };

    bool CheckHeader(const nlohmann::json& doc, const char* kind, std::initializer_list<const char*> members);
    Entity* BuildNode(const nlohmann::json& node, Entity& parent, int depth);
    void ApplyNodeFields(const nlohmann::json& node, Entity& e, bool isInstance);
    void ReadTransform(const nlohmann::json& t, Entity& e, bool keepUnset);
    void BuildComponents(const nlohmann::json& list, Entity& e);
    void ExpandGrid(const nlohmann::json& grid, Entity& e, int depth);
    Entity* InstanceOf(const nlohmann::json& path);
    void ReadFields(Component& c, const nlohmann::json& fields);
    void ApplyOverride(const PendingOverride& o);
    bool ReadObjectFields(Object& obj, const nlohmann::json& fields, const char* typeName);

    // Reference resolution against the file's root (template) or roots (scene).
    Entity* FindByPath(const std::string& path, Entity* base);
    Object* Pick(Entity& e, const std::string& path, const nlohmann::json* componentSpec, const RefType& want);
    Object* LoadResource(const nlohmann::json& res, const nlohmann::json* componentSpec, const RefType& want);
    std::string TypeName(const RefType& want) const;

    void WithPointer(const Tokens& tokens, const std::function<void()>& body);

    std::string _file;
    Scene& _prototypes;
    std::vector<std::string> _errors;
    Entity* _root = nullptr;            // template root
    std::vector<Entity*> _sceneRoots;   // scene roots
    bool _isAsset = false;
    std::vector<PendingFields> _pendingFields;
    std::vector<PendingOverride> _pendingOverrides;
};

}  // namespace eng
