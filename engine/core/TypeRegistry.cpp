/*
 * Keeps one heap record per registered type and finds it by C++ type or by name. Register gives
 * ownership to _byName and lets _byType point at the same record, so pointers returned by Find and
 * All stay valid while more types are added.
 */
#include "engine/core/TypeRegistry.h"

#include <cstdlib>
#include <cxxabi.h>

#include "engine/core/Log.h"

namespace eng {

const FieldInfo* TypeInfo::Field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Register(TypeInfo info) {
    // A repeated name is logged and dropped, so the first registration stays in force.
    if (_byName.count(info.name)) {
        Log::Error("type registered twice: " + info.name);
        return;
    }
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    _byType[owned->type] = owned.get();
    // The key is copied out first, because owned is moved from in the call below.
    std::string key = owned->name;
    _byName.emplace(std::move(key), std::move(owned));
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [_, info] : _byName) out.push_back(info.get());
    return out;
}

std::string TypeRegistry::NameOf(const std::type_info& type) const {
    if (const TypeInfo* info = Find(std::type_index(type))) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, and freeing null after a failure does nothing.
    std::free(demangled);
    return name;
}

}  // namespace eng
