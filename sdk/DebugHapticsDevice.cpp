/*
 * Stands in for a real haptics device by writing each requested preset to the info log; it keeps
 * no state.
 */
#include "sdk/DebugHapticsDevice.h"

#include <string>

#include "engine/core/Log.h"

namespace sdk {

void DebugHapticsDevice::Play(HapticPreset preset) {
    eng::Log::Info(std::string("haptic preset ") + HapticPresetName(preset));
}

void DebugHapticsDevice::SetFallbackPreset(HapticPreset preset) {
    eng::Log::Info(std::string("haptic fallback preset ") + HapticPresetName(preset));
}

}  // namespace sdk
