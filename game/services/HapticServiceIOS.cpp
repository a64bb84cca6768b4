/*
 * Maps haptic requests to device presets for the other phone table, doing nothing when the device
 * is null. It plays some requests that the Android table leaves silent, such as shots, teleports
 * and fans, and it picks different presets for several others.
 */
#include "game/services/HapticServiceIOS.h"

#include "sdk/HapticsDevice.h"

namespace game {
namespace {
using sdk::HapticPreset;

// Works on its own copy of the device pointer, so the routine does not depend on the variant
// outliving the wait.
eng::Routine MediumAfterBurst(sdk::HapticsDevice* device) {
    co_await eng::wait::Seconds(0.5f);
    if (!device) co_return;
    // Set before Play so that the fallback is in place for the medium impact.
    device->SetFallbackPreset(HapticPreset::SoftImpact);
    device->Play(HapticPreset::MediumImpact);
}
}  // namespace

// Expands to an if without braces, so use it only as a complete statement.
#define LASSODROP_PLAY(preset) \
    if (_device) _device->Play(HapticPreset::preset)

void HapticServiceIOS::MakeSoft() { LASSODROP_PLAY(SoftImpact); }
void HapticServiceIOS::SetFinishCup() { LASSODROP_PLAY(Failure); }
void HapticServiceIOS::MakeBallAfterFinishCup() { LASSODROP_PLAY(MediumImpact); }
void HapticServiceIOS::MakeShootBall() { LASSODROP_PLAY(SoftImpact); }
void HapticServiceIOS::MakeLight() { LASSODROP_PLAY(LightImpact); }
void HapticServiceIOS::MakeMedium() { LASSODROP_PLAY(MediumImpact); }
void HapticServiceIOS::MakeHeavy() { LASSODROP_PLAY(HeavyImpact); }
void HapticServiceIOS::MakeMultiplyBalls() { LASSODROP_PLAY(SoftImpact); }
void HapticServiceIOS::MakeRemoveBall() { LASSODROP_PLAY(HeavyImpact); }
void HapticServiceIOS::MakeSuccess() { LASSODROP_PLAY(Success); }
void HapticServiceIOS::MakeFailScreen() { LASSODROP_PLAY(Success); }
// Has no throttle of its own, unlike the Android variant; only the service's cooldown limits it.
void HapticServiceIOS::MakeBallsInCup() { LASSODROP_PLAY(MediumImpact); }
void HapticServiceIOS::MakeFailure() { LASSODROP_PLAY(Failure); }
void HapticServiceIOS::MakeDisableDraw() { LASSODROP_PLAY(Failure); }
void HapticServiceIOS::MakeSelection() { LASSODROP_PLAY(Selection); }
void HapticServiceIOS::MakeTeleport() { LASSODROP_PLAY(Selection); }
void HapticServiceIOS::MakeFan() { LASSODROP_PLAY(SoftImpact); }
void HapticServiceIOS::PlayBallsInTube() { LASSODROP_PLAY(SoftImpact); }

#undef LASSODROP_PLAY

eng::Routine HapticServiceIOS::MakeBallsBurstWait() { return MediumAfterBurst(_device); }

}  // namespace game
