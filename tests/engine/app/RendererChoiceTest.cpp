/*
 * Checks two functions on text: one recognises OpenGL renderers that run on the CPU by their name,
 * the other turns an option's value into a renderer choice.
 */
#include <gtest/gtest.h>

#include "engine/app/RendererChoice.h"

namespace {

TEST(RendererChoice, OpenGlOnTheCpuIsToldFromAGpu) {
    // One GPU name contains "LLVM" just as llvmpipe's does, so that word alone must not decide. An
    // empty name counts as a GPU.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& [name, cpu] : cases) EXPECT_EQ(eng::IsSoftwareRasteriser(name), cpu) << name;
}

TEST(RendererChoice, ParsesTheThreeKindsOnly) {
    EXPECT_EQ(eng::ParseRendererChoice("auto"), eng::RendererChoice::Auto);
    EXPECT_EQ(eng::ParseRendererChoice("gpu"), eng::RendererChoice::Gpu);
    EXPECT_EQ(eng::ParseRendererChoice("software"), eng::RendererChoice::Software);
    // Matching is exact: capitals and shortened words give no choice.
    for (const char* bad : {"", "GPU", "opengl", "soft"}) EXPECT_FALSE(eng::ParseRendererChoice(bad)) << bad;
}

}  // namespace
