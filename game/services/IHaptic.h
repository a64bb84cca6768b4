#pragma once
#include "engine/routines/Routine.h"

namespace game {

// One way of turning haptic requests into device presets (or into nothing).
class IHaptic {
public:
    virtual ~IHaptic() = default;
    virtual void MakeSoft() = 0;
    virtual void SetFinishCup() = 0;
    virtual void MakeBallAfterFinishCup() = 0;
    virtual void MakeShootBall() = 0;
    virtual void MakeLight() = 0;
    virtual void MakeMedium() = 0;
    virtual void MakeHeavy() = 0;
    virtual void MakeMultiplyBalls() = 0;
    virtual void MakeRemoveBall() = 0;
    virtual void MakeSuccess() = 0;
    virtual void MakeFailScreen() = 0;
    virtual void MakeBallsInCup() = 0;
    virtual void MakeFailure() = 0;
    virtual void MakeDisableDraw() = 0;
    virtual void MakeSelection() = 0;
    virtual void MakeTeleport() = 0;
    virtual void MakeFan() = 0;
    virtual void PlayBallsInTube() = 0;
    // The lasso burst's feedback, run on the haptic service. It must not touch the variant itself: the
    // variant may be replaced while the routine waits.
    virtual eng::Routine MakeBallsBurstWait() = 0;
    virtual void Update() = 0;
};

}  // namespace game
