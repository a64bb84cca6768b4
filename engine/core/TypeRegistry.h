#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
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

class TypeRegistry {
public:
    static void Register(TypeInfo info);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

}  // namespace eng
