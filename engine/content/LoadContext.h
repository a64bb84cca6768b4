#pragma once
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Object;

// The pointee type of a reference field: its name for messages and a test that an object is one.
struct RefType {
    const std::type_info* type = nullptr;
    bool (*accepts)(Object& object) = nullptr;

    template <class T>
    static RefType Of() {
        return {&typeid(T), [](Object& o) { return dynamic_cast<T*>(&o) != nullptr; }};
    }
};

// What a field reader may ask of the loader: report errors, resolve references.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Reports a load error at the current JSON pointer of the current file.
    virtual void Error(const std::string& message) = 0;
    // Resolves {"ref": ...} / {"res": ...} / null to an object of the wanted type; assign receives nullptr
    // for null (and is not called after an error).
    virtual void ResolveRef(const nlohmann::json& value, const RefType& want, std::function<void(Object*)> assign) = 0;
    // Resolves {"refs": path, "component": type} (all direct children having it) or an array of refs.
    virtual void ResolveRefs(const nlohmann::json& value, const RefType& want,
                             std::function<void(std::vector<Object*>)> assign) = 0;
    // Plain configuration records: unknown members are ignored and null keeps the default.
    virtual bool ReadsPlainRecord() const { return false; }

    // JSON pointer bookkeeping for messages.
    void PushPointer(const std::string& token) { _pointer.push_back(token); }
    void PopPointer() { _pointer.pop_back(); }
    // RFC 6901 form ("~" and "/" escaped); empty for the whole document.
    std::string Pointer() const {
        std::string p;
        for (const auto& t : _pointer) {
            p += '/';
            for (char c : t) {
                if (c == '~') p += "~0";
                else if (c == '/') p += "~1";
                else p += c;
            }
        }
        return p;
    }

protected:
    std::vector<std::string>& PointerTokens() { return _pointer; }

private:
    std::vector<std::string> _pointer;
};

}  // namespace eng
