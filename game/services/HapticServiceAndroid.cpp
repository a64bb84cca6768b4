/*
 * Maps haptic requests to device presets, playing nothing when the device is null. Most requests
 * go straight to the device; balls in the cup first pass a local throttle, and the burst returns a
 * delayed routine.
 */
#include "game/services/HapticServiceAndroid.h"

#include "engine/core/Time.h"
#include "game/services/RemoteConfig.h"
#include "sdk/HapticsDevice.h"

namespace game {
namespace {
using sdk::HapticPreset;

// Takes the device pointer by value and never touches the variant, so replacing the variant during
// the half-second wait does not affect the routine. The device itself must still exist when the
// wait ends.
eng::Routine LightAfterBurst(sdk::HapticsDevice* device) {
    co_await eng::wait::Seconds(0.5f);
    if (device) device->Play(HapticPreset::LightImpact);
}
}  // namespace

// The cooldown is fixed for this object's life; a newly selected variant reads it again.
HapticServiceAndroid::HapticServiceAndroid(sdk::HapticsDevice* device)
    : _device(device), _cooldown(RemoteConfig::Get().hapticFinishCooldown) {}

#define LASSODROP_PLAY(preset) \
    if (_device) _device->Play(HapticPreset::preset)

void HapticServiceAndroid::MakeSoft() { LASSODROP_PLAY(SoftImpact); }
void HapticServiceAndroid::MakeLight() { LASSODROP_PLAY(LightImpact); }
void HapticServiceAndroid::MakeMedium() { LASSODROP_PLAY(MediumImpact); }
void HapticServiceAndroid::MakeHeavy() { LASSODROP_PLAY(HeavyImpact); }
void HapticServiceAndroid::MakeMultiplyBalls() { LASSODROP_PLAY(LightImpact); }
void HapticServiceAndroid::MakeRemoveBall() { LASSODROP_PLAY(LightImpact); }
void HapticServiceAndroid::MakeSuccess() { LASSODROP_PLAY(Success); }
void HapticServiceAndroid::MakeFailure() { LASSODROP_PLAY(Failure); }
void HapticServiceAndroid::MakeDisableDraw() { LASSODROP_PLAY(LightImpact); }
void HapticServiceAndroid::MakeSelection() { LASSODROP_PLAY(Selection); }

void HapticServiceAndroid::MakeBallsInCup() {
    if (ShouldThrottleHaptic()) return;
    LASSODROP_PLAY(LightImpact);
}

#undef LASSODROP_PLAY

// With a cooldown of 0.25 and a last play at 5.0, a request at 5.25 is dropped because the limit
// is inclusive, and one at 5.5 plays.
bool HapticServiceAndroid::ShouldThrottleHaptic() {
    const float now = eng::Time::RealTime();
    if (now - _lastCallTime <= _cooldown) return true;
    _lastCallTime = now;
    return false;
}

eng::Routine HapticServiceAndroid::MakeBallsBurstWait() { return LightAfterBurst(_device); }

}  // namespace game
