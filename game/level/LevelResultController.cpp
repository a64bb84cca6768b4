/*
 * Compares the balls in the finish with the session's target and reports a win or a failure to the
 * PlayContext. Session state changes run CheckActivity, which arms the controller and takes the
 * target. While armed, Update feeds the settle watch and follows either the win path or, for a
 * border stage, the failure path. A win clears _active before it is reported; a failure leaves it
 * set, so the report can repeat until the session state changes.
 */
#include "game/level/LevelResultController.h"

#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "game/balls/BallsManager.h"
#include "game/level/BorderChunk.h"
#include "game/level/ChunkedLevel.h"

#include "game/services/HubkitApp.h"
#include "game/session/SessionData.h"
#include "game/finish/FinishTrigger.h"
#include "engine/tween/ValueTweens.h"

namespace game {

LevelResultController::LevelResultController(PlayContext& context, ChunkedLevel& level)
    : _context(context), _ballsManager(context.GetBallsManager()), _sessionData(context.GetSession()), _level(&level) {
    SessionData& sessionData = *_sessionData;
    _stateSubscription = sessionData.OnStateChanged.Subscribe([this] { CheckActivity(); });
    // The session may already be in a qualifying state, which no later change would announce.
    CheckActivity();
    _finishedDelay = HubkitApp::GetGameConfig().winScreenMaxDelay;
    _isTargetChunkBorder = !level.IsSoloLassoChunkedLevel();
    // Stays empty for a solo lasso level, where Update skips the failure checks too.
    if (_isTargetChunkBorder) _targetBorderChunk = level.GetLastChunkInfo().GetBorderChunk();
}

void LevelResultController::CheckActivity() {
    const bool last = _sessionData->IsLastChunk();
    const bool falling = _sessionData->IsBorderPhaseState(BorderPhaseState::BallsFalling);
    const bool lassoWon = _sessionData->IsLassoPhaseState(LassoPhaseState::Success);
    // Both cases need the last chunk, so a lasso won ahead of border chunks doesn't arm the
    // controller.
    _active = last && (falling || lassoWon);
    if (_active) _winBallsAmount = _sessionData->GetBallsToWinAmount();
}

void LevelResultController::StartSpeedUp() {
    _speedUpActivated = true;
    SessionData* session = _sessionData;
    // The lambdas hold the session pointer and not this, so the tween doesn't depend on the
    // controller's lifetime, but the session must outlive it.
    _speedUpTween = eng::tw::To<float>([session] { return session->GetPhysicsDeltaTimeRate(); },
                                       [session](float rate) { session->SetPhysicsDeltaTimeRate(rate); },
                                       SpeedUpRate, SpeedUpDuration)
                        .SetEase(eng::tw::Ease::InSine);
    if (PlayContext* context = _context.Get()) _speedUpTween.SetLink(context->Provider());
}

void LevelResultController::StopSpeedUp() {
    // The ramp up must end first, or two tweens would write the same rate. The way back starts
    // from the rate reached so far, such as 1.6.
    if (_speedUpTween.IsValid()) _speedUpTween.Kill();
    SessionData* session = _sessionData;
    eng::tw::Tween back =
        eng::tw::To<float>([session] { return session->GetPhysicsDeltaTimeRate(); },
                           [session](float rate) { session->SetPhysicsDeltaTimeRate(rate); }, 1.f, SpeedUpDuration);
    if (PlayContext* context = _context.Get()) back.SetLink(context->Provider());
}

void LevelResultController::Update(float dt) {
    if (!_active) return;
    // Fed on each active update, even before the target is met, so the watch has a history when
    // AreBallsSettled asks.
    if (_ballsManager) _settleWatch.Update(*_ballsManager, dt);
    FinishTrigger* finish = _level->GetFinishTrigger();
    const int collected = finish ? finish->GetCollectedBallsAmount() : 0;
    const bool speedUp = HubkitApp::GetGameConfig().HasToUseSpeedUpOnFinish();
    PlayContext* manager = _context.Get();
    if (collected
 >= _winBallsAmount) {
        if (manager) manager->OnWinTargetReached();
        if (speedUp && !_speedUpActivated) StartSpeedUp();
        // The grace time runs only while the target is met, and balls that settle sooner end it
        // early.
        _finishedDelay -= dt;
        if (_finishedDelay <= 0 || AreBallsSettled()) {
            // Cleared before the report, so the win goes out once and a re-arming caused by the
            // callback isn't overwritten.
            _active = false;
            if (speedUp) StopSpeedUp();
            if (manager) {
                if (_isTargetChunkBorder)
                    manager->OnBorderChunkWinConditionReached();
                else
                    manager->OnSoloLassoChunkWinConditionReached();
            }
        }
        return;
    }
    if (!_isTargetChunkBorder) return;
    const LevelFailure failure{FailReason::TooFewBalls, collected, _winBallsAmount};
    if (IsTargetImpossible(collected)) {
        if (manager) manager->OnBorderFailConditionReached(failure);
        return;
    }
    if (!AreBallsSettled()) {
        // Any movement restarts the count: the 3 s must be unbroken.
        _ballsSettledDuration = 0;
        return;
    }
    _ballsSettledDuration += dt;
    if (_ballsSettledDuration >= MaxBallsSettledDuration && manager) manager->OnBorderFailConditionReached(failure);
}

// Adds up the best case still open. With a target of 30, 5 collected, 4 inactive on the chunk and
// 10 active under a multiplier of 2, the sum is 5 + 4 + 20 = 29, so the target is out of reach.
// The multiplied count is cut to a whole number.
bool LevelResultController::IsTargetImpossible(int collected) const {
    int active = _ballsManager->GetActiveBallsAmount();
    int inactive = 0;
    if (_sessionData->GetGameState() == GameState::BorderPhase && _targetBorderChunk) {
        if (_targetBorderChunk->IsBallsTargetMultiplierUsed())
            active = static_cast<int>(static_cast<float>(active) * _targetBorderChunk->GetBallsTargetMultiplier());
        inactive = _targetBorderChunk->GetInactiveBallsAmountOnChunk();
    }
    return collected + inactive + active < _winBallsAmount;
}

bool LevelResultController::AreBallsSettled() const {
    FinishTrigger* finish = _level->GetFinishTrigger();
    // With the finish at y = -40 the floor is -50; without a finish it is measured from 0.
    const float floorY = (finish ? finish->GetTransform().Position().y : 0.f) - SettledBandBelowFinish;
    return !_ballsManager || _settleWatch.AreSettled(*_ballsManager, floorY);
}

}  // namespace game
