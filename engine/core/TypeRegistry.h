#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Object;
class CloneMap;
class LoadContext;

// One authored field of a registered type.
struct FieldInfo {
    std::string name;
    std::function<void(Object& dst, const Object& src)> copy;
    std::function<void(Object& obj, const CloneMap& map)> remap;
    // Reads the field from JSON; reports problems through the context.
    std::function<void(Object& obj, const nlohmann::json& value, LoadContext& ctx)> read;
};

// A component or asset type known by name, with its authored fields.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Object>()> create;
    // True when the object is of this type or derives from it.
    bool (*isInstance)(const Object& object) = nullptr;
    std::vector<FieldInfo> fields;
    const FieldInfo* Field(std::string_view fieldName) const;
};

// The types the content can name. Each module has one registration function
// (`RegisterPhysicsComponents`, `RegisterMechanicsComponents`, ...) that the application calls at start-up.
class TypeRegistry {
public:
    // The process's registry, which the loaders and the copying of entities read.
    static TypeRegistry& Global();

    void Register(TypeInfo info);
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;
    // The registered name of the type, or its C++ name when it is not registered.
    std::string NameOf(const std::type_info& type) const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

}  // namespace eng
