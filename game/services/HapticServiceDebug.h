/*
 * Declares a haptic variant with no device and no state, whose requests end in the log.
 * HapticService does not select it from the settings; it has to be put in use through UseHaptic.
 */
#pragma once
#include "game/services/IHaptic.h"

namespace game {

// Plays nothing and writes one log line per request.
class HapticServiceDebug final : public IHaptic {
public:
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
    // Stays silent because HapticService calls it on each of its own updates, which would flood
    // the log.
    void Update() override {}
};

}  // namespace game
