/*
 * Watches one border chunk while its balls fall and reports a win or a loss to the game manager.
 * State changes of the session switch it on and off together with the compressor on the outgoing
 * connector. Each ball the compressor lets in raises the connector's count, and Update compares
 * that count with the target.
 */
#include "game/core/BorderChunkIntermediateResultController.h"

#include "game/balls/BallsManager.h"
#include "game/core/BorderChunk.h"
#include "game/core/ChunkConnector.h"
#include "game/core/ChunkInfo.h"
#include "game/core/ConnectorBallsCompressor.h"
#include "game/core/GameManager.h"
#include "game/core/SessionData.h"

namespace game {

BorderChunkIntermediateResultController::BorderChunkIntermediateResultController(SessionData& sessionData,
                                                                                 const ChunkInfo& chunkInfo,
                                                                                 int chunkIndex)
    : _sessionData(&sessionData),
      _connector(chunkInfo.GetConnectorOut()),
      _targetChunk(chunkInfo.GetBorderChunk()),
      _chunkIndex(chunkIndex) {
    if (_connector) {
        _connectorBallsCompressor = std::make_unique<ConnectorBallsCompressor>(*_connector);
        _ballSubscription =
            _connectorBallsCompressor->OnBallEntered.Subscribe([this](SmallBall& ball) { OnBallEntered(ball); });
    }
    _stateSubscription = sessionData.OnStateChanged.Subscribe([this] { CheckActivity(); });
    // The event tells only of later changes, so the current state is checked once here.
    CheckActivity();
}

// Defined here because the header only forward-declares ConnectorBallsCompressor, and unique_ptr
// needs the full type to delete it.
BorderChunkIntermediateResultController::~BorderChunkIntermediateResultController() = default;

void BorderChunkIntermediateResultController::CheckActivity() {
    const bool active = _sessionData->GetCurrentChunkIndex() == _chunkIndex &&
                        _sessionData->IsBorderPhaseState(BorderPhaseState::BallsFalling);
    // The target is taken only on the step from inactive to active, so further state events during
    // the same phase leave it alone.
    if (active && !_active) _ballsToWinAmount = _sessionData->GetBallsToWinAmount();
    _active = active;
    if (_connectorBallsCompressor) {
        if (active)
            _connectorBallsCompressor->Activate();
        else
            _connectorBallsCompressor->Deactivate();
    }
}

void BorderChunkIntermediateResultController::OnBallEntered(SmallBall&) {
    if (_connector) _connector->AddBallsCollected(1);
}

void BorderChunkIntermediateResultController::Update(float) {
    if (!_active || _successTriggered || !_connector) return;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const int collected = _connector->GetBallsCollected();
    // The win is tested before the loss and latched, so it is reported once and ends all later
    // checks.
    if (collected >= _ballsToWinAmount) {
        _successTriggered = true;
        manager->OnBorderChunkWinConditionReached();
        return;
    }
    int active = manager->GetBallsManager() ? manager->GetBallsManager()->GetActiveBallsAmount() : 0;
    if (_targetChunk && _targetChunk->IsBallsTargetMultiplierUsed())
        active = static_cast<int>(static_cast<float>(active) * _targetChunk->GetBallsTargetMultiplier());
    const int inactive = _targetChunk ? _targetChunk->GetInactiveBallsAmountOnChunk() : 0;
    // Lost when even the balls still to come cannot reach the target: 20 collected, 10 inactive
    // and 15 active make 45, which fails a target of 50.
    if (collected + inactive + active < _ballsToWinAmount) manager->OnBorderFailConditionReached();
}

}  // namespace game
