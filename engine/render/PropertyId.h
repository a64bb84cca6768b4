#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng::gfx {

// Interned id of a material parameter name ("_LightColor"); take it once and reuse it.
using PropertyId = std::uint32_t;

PropertyId PropertyToId(std::string_view name);
// The name behind an id (empty for an unknown id).
const std::string& PropertyName(PropertyId id);

}  // namespace eng::gfx
