/*
 * Passes haptic requests to the current variant through one shared throttle. Initialize reads the
 * cooldown and selects the variant, and a settings change selects it again. The Make methods go
 * through Throttled, except the burst, which starts a routine directly. The variant and the device
 * are shared by all instances, while the cooldown and last request time belong to each one.
 */
#include "game/services/HapticService.h"

#include "engine/core/Time.h"
#include "game/data/GameData.h"
#include "game/data/SettingsData.h"
#include "game/services/HapticServiceAndroid.h"
#include "game/services/HapticServiceEmpty.h"
#include "game/services/RemoteConfig.h"

namespace game {

std::unique_ptr<IHaptic> HapticService::_currentHaptic;

namespace {
sdk::HapticsDevice* g_device = nullptr;
}  // namespace

// The pointer is handed over when a phone variant is built, so set the device before Initialize; a
// later change reaches the variant only at the next selection.
void HapticService::SetDevice(sdk::HapticsDevice* device) { g_device = device; }
sdk::HapticsDevice* HapticService::GetDevice() { return g_device; }

// Without player data this passes null, which selects the empty variant.
void HapticService::Initialize() { Initialize(GameData::HasInst() ? &GameData::Inst().GetSettings() : nullptr); }

void HapticService::Initialize(SettingsData* settings) {
    _initialized = true;
    _settings = settings;
    // Read once, so a later config value takes effect only after another Initialize.
    _cooldown = RemoteConfig::Get().hapticCommonCooldown;
    SelectHaptic();
    // The passed value is not read: the setting is read again.
    if (settings) Track(settings->SubscribeOnHapticSettingChanged([this](bool) { SelectHaptic(); }));
}

// Each call builds a new object, even if the setting is unchanged, so a throttle time kept inside
// the old variant is lost.
void HapticService::SelectHaptic() {
    if (_settings && _settings->IsHapticOn())
        _currentHaptic = std::make_unique<HapticServiceAndroid>(g_device);
    else
        _currentHaptic = std::make_unique<HapticServiceEmpty>();
}

bool HapticService::ShouldThrottleHaptic() {
    const float now = eng::Time::RealTime();
    // With a cooldown of 0.05 and a last request at 10.00, one at 10.04 is dropped and one at
    // 10.06 passes. Dropped requests leave the stored time alone, so a steady stream still gets
    // through.
    if (now - _lastCallTime <= _cooldown) return true;
    _lastCallTime = now;
    return false;
}

template <class F>
void HapticService::Throttled(F&& request) {
    // The throttle is asked first, so a request made with no variant still uses up the time slot.
    if (ShouldThrottleHaptic() || !_currentHaptic) return;
    request(*_currentHaptic);
}

void HapticService::MakeLight() { Throttled([](IHaptic& h) { h.MakeLight(); }); }
void HapticService::MakeMultiplyBalls() { Throttled([](IHaptic& h) { h.MakeMultiplyBalls(); }); }
void HapticService::MakeRemoveBall() { Throttled([](IHaptic& h) { h.MakeRemoveBall(); }); }
void HapticService::MakeShootBall() { Throttled([](IHaptic& h) { h.MakeShootBall(); }); }
void HapticService::MakeDisableDraw() { Throttled([](IHaptic& h) { h.MakeDisableDraw(); }); }
// A request the variant then drops by its own throttle has already used the shared slot, and can
// hold back another kind of haptic.
void HapticService::MakeBallInCup() { Throttled([](IHaptic& h) { h.MakeBallsInCup(); }); }
void HapticService::SetFinishCup() { Throttled([](IHaptic& h) { h.SetFinishCup(); }); }
void HapticService::MakeBallInCupAfterFinishCup() { Throttled([](IHaptic& h) { h.MakeBallAfterFinishCup(); }); }
void HapticService::MakeHeavy() { Throttled([](IHaptic& h) { h.MakeHeavy(); }); }
void HapticService::MakeFailScreen() { Throttled([](IHaptic& h) { h.MakeFailScreen(); }); }
void HapticService::MakeFailure() { Throttled([](IHaptic& h) { h.MakeFailure(); }); }
void HapticService::MakeTeleport() { Throttled([](IHaptic& h) { h.MakeTeleport(); }); }
void HapticService::MakeFan() { Throttled([](IHaptic& h) { h.MakeFan(); }); }
void HapticService::MakeSoft() { Throttled([](IHaptic& h) { h.MakeSoft(); }); }
void HapticService::MakeMedium() { Throttled([](IHaptic& h) { h.MakeMedium(); }); }
void HapticService::MakeSuccess() { Throttled([](IHaptic& h) { h.MakeSuccess(); }); }

void HapticService::MakeBallsBurst() {
    // Neither checks nor updates the last request time, so a burst does not delay the requests
    // after it.
    if (_currentHaptic) StartRoutine(_currentHaptic->MakeBallsBurstWait());
}

void HapticService::Update(float) {
    if (_currentHaptic) _currentHaptic->Update();
}

}  // namespace game
