#pragma once
#include <functional>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

namespace eng {

class Object;

// What a field reader may ask of the loader: report errors, resolve references.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Reports a load error at the current JSON pointer of the current file.
    virtual void Error(const std::string& message) = 0;
    // Resolves {"ref": ...} / {"res": ...} / null to an object of the wanted type, now or once the tree is
    // built; assign receives nullptr for null. `want` is the field's pointee type.
    virtual void ResolveRef(const nlohmann::json& value, const std::type_info& want,
                            std::function<void(Object*)> assign) = 0;
    // Resolves {"refs": path, "component": type} (all direct children having it) or an array of refs.
    virtual void ResolveRefs(const nlohmann::json& value, const std::type_info& want,
                             std::function<void(std::vector<Object*>)> assign) = 0;
    // Casts a resolved object to the wanted type (entity → its component, etc.); nullptr if it does not fit.
    virtual Object* Cast(Object* found, const std::type_info& want) = 0;

    // JSON pointer bookkeeping for messages.
    void PushPointer(const std::string& token) { _pointer.push_back(token); }
    void PopPointer() { _pointer.pop_back(); }
    std::string Pointer() const {
        std::string p;
        for (const auto& t : _pointer) p += "/" + t;
        return p;
    }

private:
    std::vector<std::string> _pointer;
};

}  // namespace eng
