/*
 * Hands out ids in the order names are first seen, using a map from name to id and a list from id
 * to name. Names are not removed, so ids and returned references stay valid, but ids may differ
 * between runs.
 */
#include "engine/render/PropertyId.h"

#include <deque>
#include <unordered_map>

namespace eng::gfx {
namespace {
struct Table {
    std::unordered_map<std::string, PropertyId> ids;
    std::deque<std::string> names;  // index = id - 1; a deque keeps the strings in place
};
Table& Names() {
    static Table table;
    return table;
}
}  // namespace

PropertyId PropertyToId(std::string_view name) {
    Table& t = Names();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    t.names.emplace_back(name);
    // The size after appending is the id, so the first name gets 1.
    auto id = static_cast<PropertyId>(t.names.size());
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& PropertyName(PropertyId id) {
    static const std::string empty;
    const Table& t = Names();
    return id >= 1 && id <= t.names.size() ? t.names[id - 1] : empty;
}

}  // namespace eng::gfx
