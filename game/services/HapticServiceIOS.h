/*
 * Declares one haptic table that answers all the requests of IHaptic through the single device
 * handed to its constructor. Update is empty, so this table does no per-frame work.
 */
#pragma once
#include "game/services/IHaptic.h"

namespace sdk {
class HapticsDevice;
}

namespace game {

// The other phone platform's table; this build never selects it.
class HapticServiceIOS final : public IHaptic {
public:
    explicit HapticServiceIOS(sdk::HapticsDevice* device) : _device(device) {}

    void MakeSoft() override;
    void SetFinishCup() override;
    void MakeBallAfterFinishCup() override;
    void MakeShootBall() override;
    void MakeLight() override;
    void MakeMedium() override;
    void MakeHeavy() override;
    void MakeMultiplyBalls() override;
    void MakeRemoveBall() override;
    void MakeSuccess() override;
    void MakeFailScreen() override;
    void MakeBallsInCup() override;
    void MakeFailure() override;
    void MakeDisableDraw() override;
    void MakeSelection() override;
    void MakeTeleport() override;
    void MakeFan() override;
    void PlayBallsInTube() override;
    eng::Routine MakeBallsBurstWait() override;
    void Update() override {}

private:
    // Borrowed: nothing in this class frees it, so the device must stay alive for as long as this
    // object may use it.
    sdk::HapticsDevice* _device;
};

}  // namespace game
