#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/FieldTraits.h"

namespace eng {

// Context of a plain record read: collects the first error, has nothing to reference.
class RecordContext final : public LoadContext {
public:
    void Error(const std::string& message) override;
    void ResolveRef(const nlohmann::json& value, const RefType& want, std::function<void(Object*)> assign) override;
    void ResolveRefs(const nlohmann::json& value, const RefType& want,
                     std::function<void(std::vector<Object*>)> assign) override;
    bool ReadsPlainRecord() const override { return true; }
    const std::string& FirstError() const { return _error; }

private:
    std::string _error;
};

// Fills a plain struct (one with `template <class B> static void Describe(B&)`) from a JSON object by
// member name. Members the struct does not list are ignored; missing or null ones keep their defaults;
// a wrong type is an error ("/levels/0/borders/1: expected a string"), and then `out` is left as it was.
template <class T>
bool ReadRecord(const nlohmann::json& j, T& out, std::string& error) {
    RecordContext ctx;
    T value = out;
    FieldTraits<T>::Read(j, value, ctx);
    if (!ctx.FirstError().empty()) {
        error = ctx.FirstError();
        return false;
    }
    error.clear();
    out = std::move(value);
    return true;
}

}  // namespace eng
