/*
 * Decides how a squeezed lasso ends. Init sorts the chunk's big balls by their inside mark, so it
 * must follow the building of the rope, which sets that mark. Update then tests whether the balls
 * are still held and clustered round the pin; if so they burst, and the first explosion reports
 * the result. A rope shrunk to its minimum forces the decision through ProcessMinSegmentsReached.
 */
#include "game/lasso/LassoLogic.h"

#include "engine/core/Entity.h"
#include "game/balls/BigBall.h"
#include "game/level/ChunkedLevel.h"
#include "game/level/LassoChunk.h"
#include "game/session/SessionData.h"
#include "game/lasso/ILassoGameController.h"
#include "game/lasso/LassoCluster.h"
#include "game/lasso/LassoObject.h"
#include "game/lasso/LassoStartPoint.h"
#include "game/services/HapticService.h"
#include "game/services/RemoteConfig.h"

namespace game {

void LassoLogic::Init(LassoObject& rope, SessionData& sessionData, ILassoGameController& controller) {
    _sessionData = &sessionData;
    _controller = &controller;
    _rope.Reset(&rope);
    // Read once in world space: the cluster test keeps using this position even if the pin moves
    // later.
    anchor = rope.anchorPin ? rope.anchorPin->GetTransform().Position() : rope.GetTransform().Position();
    _active = true;
    // Leaving the Squeeze state for any other switches the test off.
    Track(_sessionData->OnLassoPhaseStateChanged.Subscribe(
        [this](LassoPhaseState state) { _active = state == LassoPhaseState::Squeeze; }));
    _ballsInsideLasso.clear();
    _ballsOutsideLasso.clear();
    if (LassoChunk* chunk = rope.GetLassoChunk())
        for (const auto& ball : chunk->GetBigBalls())
            if (ball) (ball->IsInsideLasso() ? _ballsInsideLasso : _ballsOutsideLasso).emplace_back(ball);
}

// The balls burst only while the rope squeezes and still holds every one of them against the pin: a loop
// that merely lies near the pin, or a rope the balls slipped out of, bursts nothing.
void LassoLogic::Update(float) {
    if (!_active || _ballsInsideLasso.empty()) return;
    LassoObject* rope = _rope.Get();
    if (!rope || !rope->IsSqueezing() || !AreBallsHeld()) return;
    std::vector<eng::Vec3> positions;
    std::vector<float> scales;
    for (const auto& ball : _ballsInsideLasso) {
        if (!ball) return;
        positions.push_back(ball->GetTransform().Position());
        scales.push_back(ball->GetTransform().LocalScale().x);
    }
    if (LassoCluster::IsComplete(anchor, positions, scales)) FinishWithBurst();
}

bool LassoLogic::AreBallsHeld() const {
    LassoObject* rope = _rope.Get();
    if (!rope) return false;
    for (const auto& ball : _ballsInsideLasso)
        if (!ball || !rope->IsEnclosing(ball->GetTransform().Position().XY())) return false;
    return true;
}

void LassoLogic::FinishWithBurst() {
    // The balls share one callback, and OnBallExploded acts on the first call only.
    for (const auto& ball : _ballsInsideLasso)
        if (ball) ball->Explode([this] { OnBallExploded(); });
    // Ends the tightening without the failure display; whether the attempt succeeded is reported
    // only when a ball has exploded.
    _controller->StopSqueezeLasso(false);
    if (HapticService* haptic = ContextHaptics()) haptic->MakeBallsBurst();

    // Keeps the next Update from starting a second burst while the explosions are still running.
    _active = false;
    if (RemoteConfig::Get().IsLassoStartPointEnabled())
        if (LassoChunk* chunk = _sessionData->GetCurrentLevel() ? _sessionData->GetCurrentLevel()->GetLassoChunk() : nullptr)
            if (LassoStartPoint* sp = chunk->GetStartPoint()) sp->SetSuccessState(StartPointSuccessDelay);
}

void LassoLogic::OnBallExploded() {
    if (_explosionHandled) return;
    _explosionHandled = true;
    // Success needs an empty outside list: with three balls inside and one outside, the three
    // burst but false is passed and the attempt fails.
    _controller->BreakLasso(_ballsOutsideLasso.empty());
    // Does nothing after a success, since the outside list is then empty.
    ShowOutsideFailure();
}

void LassoLogic::ShowOutsideFailure() {
    for (const auto& ball : _ballsOutsideLasso)
        if (ball) ball->ShowFailureState(FailureStateDelay);
}

// A rope this short can no longer hold a big ball: with balls marked inside they slipped out.
void LassoLogic::ProcessMinSegmentsReached() {
    // Balls still held at the minimum length burst even if the cluster test has not passed.
    if (!_ballsInsideLasso.empty() && AreBallsHeld()) {
        FinishWithBurst();
        return;
    }
    ShowOutsideFailure();
    for (const auto& ball : _ballsInsideLasso)
        if (ball) ball->ShowFailureState(FailureStateDelay);
    // The inside list keeps balls that have slipped out, so an empty list means that none was
    // caught in the first place.
    _controller->FailLassoWithoutBreak(_ballsInsideLasso.empty() ? FailReason::NoBallInLoop : FailReason::BallSlippedOut);
}

}  // namespace game
