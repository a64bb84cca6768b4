#pragma once
#include <optional>
#include <string_view>

namespace eng {

// Which SDL renderer draws the window. A GPU renderer that turns out to run on the CPU (OpenGL on a
// software rasteriser) costs more to start and, sharing the cores with the game, more per frame than
// SDL's own software renderer drawing straight into the window, so `Auto` takes the software one there.
enum class RendererChoice { Auto, Gpu, Software };

// "auto", "gpu" or "software"; nothing for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// True when the system plainly has no GPU to draw with (on Linux: no render node and no NVIDIA
// device), so that any OpenGL context would be a software one; false when unsure.
bool NoGpuDevice();

}  // namespace eng
