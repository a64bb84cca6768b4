/*
 * Maps haptic presets to string literals spelled like their enumerators; callers may keep the
 * pointer and must not free it.
 */
#include "sdk/HapticsDevice.h"

namespace sdk {

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "Selection";
        case HapticPreset::Success: return "Success";
        case HapticPreset::Warning: return "Warning";
        case HapticPreset::Failure: return "Failure";
        case HapticPreset::LightImpact: return "LightImpact";
        case HapticPreset::MediumImpact: return "MediumImpact";
        case HapticPreset::HeavyImpact: return "HeavyImpact";
        case HapticPreset::SoftImpact: return "SoftImpact";
    }
    // Reached only by a value outside the enumerators, such as 8 cast to the enum, so the result
    // is never null.
    return "Unknown";
}

}  // namespace sdk
