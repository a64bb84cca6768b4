#include "engine/core/TypeRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace eng {
namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Tables& GetTables() {
    static Tables tables;
    return tables;
}
}  // namespace

const FieldInfo* TypeInfo::Field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

void TypeRegistry::Register(TypeInfo info) {
    auto& t = GetTables();
    if (t.byName.count(info.name)) {
        Log::Error("type registered twice: " + info.name);
        return;
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    t.byType[owned->type] = owned.get();
    std::string key = owned->name;
    t.byName.emplace(std::move(key), std::move(owned));
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& t = GetTables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& t = GetTables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [_, info] : GetTables().byName) out.push_back(info.get());
    return out;
}

}  // namespace eng
