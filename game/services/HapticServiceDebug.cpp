/*
 * Logs each haptic request under a common HAPTIC prefix instead of playing it. When used through
 * HapticService, a line appears only for requests that passed the throttle, so the log shows what
 * a phone variant would have been asked for.
 */
#include "game/services/HapticServiceDebug.h"

#include "engine/core/Log.h"

namespace game {
namespace {
// Gives the burst a real routine for the caller to start, though there is nothing to wait for.
eng::Routine OneFrame() { co_await eng::wait::NextFrame(); }
}  // namespace

// The soft request logs as "MakeLSoft".
void HapticServiceDebug::MakeSoft() { eng::Log::Info("HAPTIC MakeLSoft"); }
void HapticServiceDebug::SetFinishCup() { eng::Log::Info("HAPTIC SetFinishCup"); }
// HapticService reaches this through MakeBallInCupAfterFinishCup, so search the log for the
// variant's name, not the service's.
void HapticServiceDebug::MakeBallAfterFinishCup() { eng::Log::Info("HAPTIC MakeBallAfterFinishCup"); }
void HapticServiceDebug::MakeShootBall() { eng::Log::Info("HAPTIC MakeShootBall"); }
void HapticServiceDebug::MakeLight() { eng::Log::Info("HAPTIC MakeLight"); }
void HapticServiceDebug::MakeMedium() { eng::Log::Info("HAPTIC MakeMedium"); }
void HapticServiceDebug::MakeHeavy() { eng::Log::Info("HAPTIC MakeHeavy"); }
void HapticServiceDebug::MakeMultiplyBalls() { eng::Log::Info("HAPTIC MakeMultiplyBalls"); }
void HapticServiceDebug::MakeRemoveBall() { eng::Log::Info("HAPTIC MakeRemoveBall"); }
void HapticServiceDebug::MakeSuccess() { eng::Log::Info("HAPTIC MakeSuccess"); }
void HapticServiceDebug::MakeFailScreen() { eng::Log::Info("HAPTIC MakeFailScreen"); }
void HapticServiceDebug::MakeBallsInCup() { eng::Log::Info("HAPTIC MakeBallsInCup"); }
void HapticServiceDebug::MakeFailure() { eng::Log::Info("HAPTIC MakeFailure"); }
void HapticServiceDebug::MakeDisableDraw() { eng::Log::Info("HAPTIC MakeDisableDraw"); }
// HapticService has no matching request, so this line comes only from code that calls the variant
// directly.
void HapticServiceDebug::MakeSelection() { eng::Log::Info("HAPTIC MakeSelection"); }
void HapticServiceDebug::MakeTeleport() { eng::Log::Info("HAPTIC MakeTeleport"); }
void HapticServiceDebug::MakeFan() { eng::Log::Info("HAPTIC MakeFan"); }
void HapticServiceDebug::PlayBallsInTube() { eng::Log::Info("HAPTIC PlayBallsInTube"); }

eng::Routine HapticServiceDebug::MakeBallsBurstWait() {
    // This method is not a coroutine, so the line is written at the call itself, before the
    // returned routine is run.
    eng::Log::Info("HAPTIC MakeBallsBurst");
    return OneFrame();
}

}  // namespace game
