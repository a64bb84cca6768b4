#pragma once
#include <cstdint>

#include "sdk/HapticsDevice.h"

struct _SDL_GameController;

namespace sdk {

// Plays presets as rumble on the first connected game controller that can rumble; with none (or where
// SDL's controller support cannot start) every request does nothing. Controllers plugged in later are
// picked up on the next request.
class SdlHapticsDevice final : public HapticsDevice {
public:
    struct Rumble {
        std::uint16_t lowFrequency;
        std::uint16_t highFrequency;
        std::uint32_t milliseconds;
    };
    static Rumble RumbleFor(HapticPreset preset);

    SdlHapticsDevice();
    ~SdlHapticsDevice() override;
    SdlHapticsDevice(const SdlHapticsDevice&) = delete;
    SdlHapticsDevice& operator=(const SdlHapticsDevice&) = delete;

    void Play(HapticPreset preset) override;
    // Every preset has a rumble, so nothing ever falls back; kept for devices with fewer effects.
    void SetFallbackPreset(HapticPreset preset) override { _fallback = preset; }
    bool HasRumbleDevice();

private:
    bool FindController();

    bool _subsystemReady = false;
    _SDL_GameController* _controller = nullptr;
    HapticPreset _fallback = HapticPreset::SoftImpact;
};

}  // namespace sdk
