/*
 * Serves reads of plain structs, which report one error and have no objects to refer to, so null
 * is the one reference value accepted.
 */
#include "engine/content/RecordReader.h"

namespace eng {

void RecordContext::Error(const std::string& message) {
    // Keeps the first error; the pointer is taken now because it changes as reading continues.
    if (!_error.empty()) return;
    std::string p = Pointer();
    _error = p.empty() ? message : p + ": " + message;
}

void RecordContext::ResolveRef(const nlohmann::json& value, const RefType&, std::function<void(Object*)> assign) {
    if (value.is_null()) return assign(nullptr);
    Error("a plain record holds no references");
}

void RecordContext::ResolveRefs(const nlohmann::json& value, const RefType&,
                                std::function<void(std::vector<Object*>)> assign) {
    if (value.is_null()) return assign({});
    Error("a plain record holds no references");
}

}  // namespace eng
