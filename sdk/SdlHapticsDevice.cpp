/*
 * Turns haptic presets into controller rumble through SDL. Each request first goes through
 * FindController, which keeps the open controller while it is attached and otherwise searches
 * again, so plugging and unplugging need no event handling. The device owns the one handle it
 * keeps.
 */
#include "sdk/SdlHapticsDevice.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace sdk {

// Motor strengths run from 0 to 0xFFFF and the last number is the length: HeavyImpact drives the
// low-frequency motor at full strength for 70 ms.
SdlHapticsDevice::Rumble SdlHapticsDevice::RumbleFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {0x0000, 0x3000, 20};
        case HapticPreset::SoftImpact: return {0x2000, 0x1000, 35};
        case HapticPreset::LightImpact: return {0x3000, 0x4000, 30};
        case HapticPreset::MediumImpact: return {0x7000, 0x7000, 45};
        case HapticPreset::HeavyImpact: return {0xFFFF, 0xB000, 70};
        case HapticPreset::Success: return {0x4000, 0x9000, 90};
        case HapticPreset::Warning: return {0x9000, 0x5000, 120};
        case HapticPreset::Failure: return {0xC000, 0x6000, 160};
    }
    return {0, 0, 0};
}

SdlHapticsDevice::SdlHapticsDevice() {
    _subsystemReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_subsystemReady) eng::Log::Info(std::string("No controller rumble, haptics off: ") + SDL_GetError());
}

SdlHapticsDevice::~SdlHapticsDevice() {
    if (_controller) SDL_GameControllerClose(_controller);
    // Balances the successful start only, and comes after the controller is closed because closing
    // still needs the subsystem.
    if (_subsystemReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlHapticsDevice::FindController() {
    if (!_subsystemReady) return false;
    // A handle outlives its unplugged controller, so it must be closed here before another is
    // searched for.
    if (_controller && !SDL_GameControllerGetAttached(_controller)) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    if (_controller) return true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller)) {
            _controller = controller;
            return true;
        }
        // Opened just to ask about rumble; without this close the handle would leak.
        SDL_GameControllerClose(controller);
    }
    return false;
}

bool SdlHapticsDevice::HasRumbleDevice() { return FindController(); }

void SdlHapticsDevice::Play(HapticPreset preset) {
    if (!FindController()) return;
    Rumble rumble = RumbleFor(preset);
    SDL_GameControllerRumble(_controller, rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds);
}

}  // namespace sdk
