/*
 * Plays each haptic preset on two devices without needing hardware. The debug device must write
 * one log line per request, in order, and the SDL device must accept the requests although no
 * controller is there.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/DebugHapticsDevice.h"
#include "sdk/SdlHapticsDevice.h"

namespace {

using sdk::HapticPreset;

// The order is the one in which the debug device's log lines are expected below.
constexpr HapticPreset AllPresets[] = {HapticPreset::Selection,    HapticPreset::Success,      HapticPreset::Warning,
                                       HapticPreset::Failure,      HapticPreset::LightImpact,  HapticPreset::MediumImpact,
                                       HapticPreset::HeavyImpact,  HapticPreset::SoftImpact};

TEST(DebugHapticsDevice, LogsOneLinePerRequest) {
    sdk::DebugHapticsDevice device;
    eng::LogCapture log;
    for (HapticPreset preset : AllPresets) device.Play(preset);
    // A preset played a second time must be logged again, not merged with the earlier request.
    device.Play(HapticPreset::LightImpact);
    device.SetFallbackPreset(HapticPreset::SoftImpact);
    const std::vector<std::string> expected = {
        "haptic preset Selection",   "haptic preset Success",      "haptic preset Warning",
        "haptic preset Failure",     "haptic preset LightImpact",  "haptic preset MediumImpact",
        "haptic preset HeavyImpact", "haptic preset SoftImpact",   "haptic preset LightImpact",
        "haptic fallback preset SoftImpact",
    };
    // Asserted before the loop, which reads the log by index: eight presets, one repeat and the
    // fallback make ten lines.
    ASSERT_EQ(log.Lines().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.Lines()[i].text, expected[i]);
        EXPECT_EQ(log.Lines()[i].level, eng::Log::Level::Info);
    }
}

// Headless there is no controller: every request is accepted and does nothing.
TEST(SdlHapticsDevice, WithoutARumbleDeviceRequestsDoNothing) {
    sdk::SdlHapticsDevice device;
    EXPECT_FALSE(device.HasRumbleDevice());
    for (HapticPreset preset : AllPresets) {
        device.Play(preset);
        // RumbleFor is static and needs no controller, so the length of each rumble can be checked
        // here; zero milliseconds could not be felt.
        EXPECT_GT(sdk::SdlHapticsDevice::RumbleFor(preset).milliseconds, 0u) << sdk::HapticPresetName(preset);
    }
}

}  // namespace
