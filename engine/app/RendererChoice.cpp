/*
 * Parses the renderer setting and detects, from a renderer name or from Linux device files, that
 * drawing would run on the CPU.
 */
#include "engine/app/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace eng {

std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "gpu") return RendererChoice::Gpu;
    if (text == "software") return RendererChoice::Software;
    return std::nullopt;
}

// Matches a part of the name in any letter case, so "LLVMpipe (256 bits)" counts. The characters
// pass through unsigned char because tolower is undefined for negative values.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool NoGpuDevice() {
#if defined(__linux__)
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
    std::filesystem::directory_iterator dri("/dev/dri", ec);
    if (ec) return true;  // no DRI devices at all
    // Only render nodes count: "renderD128" means a GPU may be there, while "card0" alone does
    // not.
    for (const auto& entry : dri)
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
#else
    // Without a check for the platform the answer is "unsure", which is false.
    return false;
#endif
}

}  // namespace eng
