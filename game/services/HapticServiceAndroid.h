#pragma once
#include "game/services/IHaptic.h"

namespace sdk {
class HapticsDevice;
}

namespace game {

// The phone table used while haptics are on. Balls in the cup have a throttle of their own
// (hapticFinishCooldown) on top of the service's.
class HapticServiceAndroid final : public IHaptic {
public:
    explicit HapticServiceAndroid(sdk::HapticsDevice* device);

    void MakeSoft() override;
    void SetFinishCup() override {}
    void MakeBallAfterFinishCup() override {}
    void MakeShootBall() override {}
    void MakeLight() override;
    void MakeMedium() override;
    void MakeHeavy() override;
    void MakeMultiplyBalls() override;
    void MakeRemoveBall() override;
    void MakeSuccess() override;
    void MakeFailScreen() override {}
    void MakeBallsInCup() override;
    void MakeFailure() override;
    void MakeDisableDraw() override;
    void MakeSelection() override;
    void MakeTeleport() override {}
    void MakeFan() override {}
    void PlayBallsInTube() override {}
    eng::Routine MakeBallsBurstWait() override;
    void Update() override {}

    // True when a ball-in-cup request now would be dropped; false counts as one that went through.
    bool ShouldThrottleHaptic();

private:
    sdk::HapticsDevice* _device;
    float _lastCallTime = 0;
    float _cooldown;
};

}  // namespace game
