#pragma once
#include "sdk/HapticsDevice.h"

namespace sdk {

// Plays nothing and logs one line per request: "haptic preset Success", "haptic fallback preset SoftImpact".
class DebugHapticsDevice final : public HapticsDevice {
public:
    void Play(HapticPreset preset) override;
    void SetFallbackPreset(HapticPreset preset) override;
};

}  // namespace sdk
