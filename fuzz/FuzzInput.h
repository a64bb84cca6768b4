#pragma once
// Shared by the fuzz targets: the input as text, and a silent log (errors are the expected answer).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void SilenceLog() {
    static const bool silenced = [] {
        eng::Log::SetSink([](eng::Log::Level, std::string_view) {});
        return true;
    }();
    (void)silenced;
}

}  // namespace fuzz
