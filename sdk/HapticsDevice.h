#pragma once

namespace sdk {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, SoftImpact };

// "Selection", "LightImpact", ...
const char* HapticPresetName(HapticPreset preset);

// The device's haptics facility: plays presets, fire and forget. Throttling, the on/off setting and the
// choice of preset per game event are the game's.
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void Play(HapticPreset preset) = 0;
    // The preset a device plays when it cannot play the one asked for.
    virtual void SetFallbackPreset(HapticPreset preset) = 0;
};

}  // namespace sdk
