/*
 * Carries a lasso from the drawn path to its outcome. Init comes first and makes this controller
 * the receiver of the finished path; CreateLasso then builds the rope, starts the logic on it and
 * tells the listener that squeezing begins. The methods that end the squeeze act only in the
 * Squeeze state, stop the tightening sound and report to the listener.
 */
#include "game/lasso/LassoGameController.h"

#include "engine/core/Scene.h"
#include "game/level/ChunkedLevel.h"
#include "game/session/SessionData.h"
#include "game/lasso/LassoDrawController.h"
#include "game/lasso/LassoGenerator.h"
#include "game/lasso/LassoLogic.h"
#include "game/lasso/LassoObject.h"
#include "game/lasso/LassoPhaseListener.h"
#include "game/services/SoundsManager.h"

namespace game {

void LassoGameController::Init(SessionData& sessionData, LassoPhaseListener& listener,
                               LassoDrawController& drawController, SoundsManager* soundsManager) {
    _sessionData = &sessionData;
    _listener = &listener;
    _soundsManager = soundsManager;
    eng::Entity* particles = nullptr;
    if (particleSystem) particles = &GetScene().Instantiate(*particleSystem, &GetEntity());
    drawController.Init(volumeLineRenderer.Get(), lassoAnchorPinTemplate.Get(), particles, *this, sessionData);
}

bool LassoGameController::IsSqueeze() const {
    // Also false before Init, which keeps the outcome methods away from the listener pointer while
    // it is still null.
    return _sessionData && _sessionData->GetLassoPhaseState() == LassoPhaseState::Squeeze;
}

void LassoGameController::CreateLasso(const std::vector<eng::Vec2>& path) {
    if (!lassoGenerator || !lassoLogic || !_sessionData) return;
    ChunkedLevel* level = _sessionData->GetCurrentLevel();
    LassoChunk* chunk = level ? level->GetLassoChunk() : nullptr;
    _activeLasso = lassoGenerator->Generate(path, this, chunk);
    // Without a rope the logic is not started and the listener hears nothing, so the phase does
    // not move on.
    if (!_activeLasso) return;
    lassoLogic->Init(*_activeLasso, *_sessionData, *this);
    if (_soundsManager) _soundsManager->StartTighten();
    // Comes last, so that the logic is already subscribed to any phase change the listener makes.
    _listener->OnLassoSqueeze();
}

void LassoGameController::BreakLasso(eng::Vec3 criticalPoint) {
    // A report arriving outside the Squeeze state is dropped, so a late cut cannot fail a lasso
    // that has already succeeded.
    if (!IsSqueeze()) return;
    // The reason is stored before the listener is told, so it can be read while OnLassoFail runs.
    _sessionData->SetLevelFailure({FailReason::RopeCut});
    if (_activeLasso) _activeLasso->Break(criticalPoint);
    if (_soundsManager) {
        _soundsManager->StopTighten();
        _soundsManager->RipRope();
    }
    _listener->OnLassoFail();
}

// Fails the attempt but leaves the rope whole, for endings in which nothing cut it.
void LassoGameController::FailLassoWithoutBreak(FailReason reason) {
    if (!IsSqueeze()) return;
    _sessionData->SetLevelFailure({reason});
    _listener->OnLassoFail();
    if (_soundsManager) {
        _soundsManager->StopTighten();
        _soundsManager->FailureState();
    }
}

void LassoGameController::BreakLasso(bool success) {
    if (!IsSqueeze()) return;
    if (_soundsManager) _soundsManager->StopTighten();
    // The rope is opened at its middle on success as well as on failure; the flag only decides
    // what is reported.
    if (_activeLasso) _activeLasso->Break();
    if (success) {
        _listener->OnLassoSuccess();
    } else {
        _sessionData->SetLevelFailure({FailReason::BallLeftOutside});
        _listener->OnLassoFail();
    }
}

void LassoGameController::OnLassoReachedMinSegments() {
    if (!IsSqueeze()) return;
    if (lassoLogic) lassoLogic->ProcessMinSegmentsReached();
}

LassoLogic* LassoGameController::GetLassoLogic() { return lassoLogic.Get(); }

void LassoGameController::StopSqueezeLasso(bool didLassoFail) {
    // Nothing before the loop exists, and no failure display once the lasso has succeeded.
    if (!_activeLasso || !_sessionData || _sessionData->GetLassoPhaseState() == LassoPhaseState::Success) return;
    _activeLasso->StopSqueeze(didLassoFail);
}

}  // namespace game
