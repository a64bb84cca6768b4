#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/IHaptic.h"

namespace sdk {
class HapticsDevice;
}

namespace game {

class SettingsData;

// Haptic requests of the game scene. Requests closer together than the cooldown (unscaled time, one
// throttle for every kind) are dropped; the rest go to the variant the haptics setting selects: the
// phone table while haptics are on, nothing while they are off.
class HapticService : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    // The device the phone variants play on (none: they play nothing). Set once at start-up.
    static void SetDevice(sdk::HapticsDevice* device);
    static sdk::HapticsDevice* GetDevice();

    // Reads the cooldown and selects the variant from the player's settings, again on every change.
    void Initialize();
    // The same with explicit settings (tests; a run without player data).
    void Initialize(SettingsData* settings);
    bool IsInitialized() const { return _initialized; }

    void MakeLight();
    void MakeMultiplyBalls();
    void MakeRemoveBall();
    void MakeShootBall();
    void MakeDisableDraw();
    void MakeBallInCup();
    void SetFinishCup();
    void MakeBallInCupAfterFinishCup();
    void MakeHeavy();
    void MakeFailScreen();
    void MakeFailure();
    void MakeTeleport();
    void MakeFan();
    void MakeSoft();
    void MakeMedium();
    void MakeSuccess();
    // Not throttled: the variant's burst routine, run on this service.
    void MakeBallsBurst();

    // True when a request now would be dropped; false counts as a request that went through.
    bool ShouldThrottleHaptic();

    void Update(float dt) override;

    // The variant in use (class-wide, it outlives the scene).
    static IHaptic* GetCurrentHaptic() { return _currentHaptic.get(); }
    // Puts another variant in use until the haptics setting next changes (tests: the other phone table).
    static void UseHaptic(std::unique_ptr<IHaptic> variant) { _currentHaptic = std::move(variant); }


private:
    template <class F>
    void Throttled(F&& request);
    void SelectHaptic();

    static std::unique_ptr<IHaptic> _currentHaptic;
    SettingsData* _settings = nullptr;
    float _lastCallTime = 0;
    float _cooldown = 0.05f;
    bool _initialized = false;
};

}  // namespace game
