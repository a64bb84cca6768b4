/*
 * Referees a border stage that hands its balls on through an outgoing connector. Session state
 * changes go to CheckActivity, which switches the dead zone, the compressor and the counter.
 * Compressor events then raise the connector's ball count, which can report a win, or report a
 * bomb as a loss. Update polls for the slower losses: too few balls left, or balls lying still too
 * long. Events and polling share the connector's count and the target captured on activation.
 */
#include "game/level/BorderChunkIntermediateResultController.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/balls/BallsManager.h"
#include "game/balls/GameUtils.h"
#include "game/level/BorderChunk.h"
#include "game/level/ChunkConnector.h"
#include "game/level/ChunkInfo.h"
#include "game/level/ConnectorBallsCompressor.h"

#include "game/session/LevelFailure.h"
#include "game/session/SessionData.h"
#include "game/mechanics/Bomb.h"

namespace game {

BorderChunkIntermediateResultController::BorderChunkIntermediateResultController(PlayContext& context,
                                                                                 const ChunkInfo& chunkInfo,
                                                                                 int chunkIndex)
    : _context(context),
      _sessionData(context.GetSession()),
      _connector(chunkInfo.GetConnectorOut()),
      _targetChunk(chunkInfo.GetBorderChunk()),
      _ballsManager(context.GetBallsManager()),
      _chunkIndex(chunkIndex) {
    SessionData& sessionData = *_sessionData;
    if (_connector) {
        _connectorBallsCompressor = std::make_unique<ConnectorBallsCompressor>(*_connector);
        _ballSubscription =
            _connectorBallsCompressor->OnBallEntered.Subscribe([this](SmallBall& ball) { OnBallEntered(ball); });
        _nonBallSubscription = _connectorBallsCompressor->OnNonBallEntered.Subscribe(
            [this](eng::phys::Collider& c) { OnNonBallEntered(c); });
    }
    _stateSubscription = sessionData.OnStateChanged.Subscribe([this] { CheckActivity(); });
    // The session may already be in this stage's state, and then no change event would come to arm
    // the controller.
    CheckActivity();
}

// Defined here because the header only forward-declares ConnectorBallsCompressor, and unique_ptr
// needs the full type to delete it. The subscriptions are declared after the compressor, so they
// are released before the events they listen to.
BorderChunkIntermediateResultController::~BorderChunkIntermediateResultController() = default;

void BorderChunkIntermediateResultController::CheckActivity() {
    bool active = false;
    bool deadZoneOn = false;
    if (_sessionData->GetCurrentChunkIndex() == _chunkIndex) {
        const bool border = _sessionData->GetGameState() == GameState::BorderPhase;
        active = border && (_sessionData->IsBorderPhaseState(BorderPhaseState::BallsFalling) ||
                            _sessionData->IsBorderPhaseState(BorderPhaseState::Success));
        deadZoneOn = border;
    }
    // Read only on the step from inactive to active, so the target stays fixed when BallsFalling
    // turns into Success.
    if (active && !_active) _ballsToWinAmount = _sessionData->GetBallsToWinAmount();
    _active = active;
    // The dead zone follows the whole border phase, a wider span than _active, which also needs
    // falling balls or a success.
    if (_connector)
        if (eng::Entity* zone = _connector->deadZone.Get(); zone && zone->ActiveSelf() != deadZoneOn)
            zone->SetActive(deadZoneOn);
    if (_connectorBallsCompressor) _connectorBallsCompressor->SetActive(active);
    // The stage's target stands over the connector from the start of the stage until it is reached.
    if (_connector && deadZoneOn && _connector->GetBallsCollected() == 0 && !_successTriggered)
        _connector->TryCreateCounterText(_sessionData->GetBallsToWinAmount());
    else if (_connector && !deadZoneOn)
        _connector->HideCounterText();
}

void BorderChunkIntermediateResultController::OnBallEntered(SmallBall&) {
    if (!_connector) return;
    _connector->IncBallsCollected();
    const int collected = _connector->GetBallsCollected();
    // With a target of 30, the 29th ball shows 1; the 30th leaves 0, hides the text and triggers
    // the win. Later balls still raise the count, but _successTriggered keeps the win from being
    // reported twice.
    const int left = _ballsToWinAmount - collected;
    if (left > 0)
        _connector->TryCreateCounterText(left);
    else
        _connector->HideCounterText();
    if (!_successTriggered && collected >= _ballsToWinAmount) {
        _successTriggered = true;
        if (PlayContext* context = _context.Get()) context->OnBorderChunkWinConditionReached();
    }
}

void BorderChunkIntermediateResultController::OnNonBallEntered(eng::phys::Collider& other) {
    Bomb* bomb = nullptr;
    if (_successTriggered || !GameUtils::IsBomb(other.GetEntity(), bomb)) return;
    PlayContext* context = _context.Get();
    // The compressor also announces objects during Success, so the falling state is checked again
    // before a bomb may end the stage.
    if (!context || !_sessionData->IsBorderPhaseState(BorderPhaseState::BallsFalling)) return;
    bomb->TriggerExplosion();
    context->OnBorderFailConditionReached(LevelFailure{FailReason::BombInGoal});
}

bool BorderChunkIntermediateResultController::AreBallsSettled() const {
    // With nothing to watch the answer is true, so the settled timer in Update can still run out.
    if (!_ballsManager || !_connector) return true;
    // A connector at height 39.2 gives a floor of 29.2.
    const float floorY = _connector->GetTransform().Position().y - SettledBandBelowConnector;
    return _settleWatch.AreSettled(*_ballsManager, floorY);
}

void BorderChunkIntermediateResultController::Update(float dt) {
    if (!_active || !_connector) return;
    // The watch takes in this step's movement before AreBallsSettled queries it below.
    if (_ballsManager) _settleWatch.Update(*_ballsManager, dt);
    PlayContext* manager = _context.Get();
    int activeBalls
 = _ballsManager ? _ballsManager->GetActiveBallsAmount() : 0;
    // The cast drops the fraction: 7 balls at a multiplier of 1.5 count as 10.
    if (_targetChunk && _targetChunk->IsBallsTargetMultiplierUsed())
        activeBalls = static_cast<int>(static_cast<float>(activeBalls) * _targetChunk->GetBallsTargetMultiplier());
    const int inactive = _targetChunk ? _targetChunk->GetInactiveBallsAmountOnChunk() : 0;
    const int collected = _connector->GetBallsCollected();
    const LevelFailure failure{FailReason::TooFewBalls, collected, _ballsToWinAmount};
    // Counts every ball that could still contribute. With a target of 30, 5 inactive, 10 collected
    // and 10 active balls make 25, so the stage is lost without waiting for them to settle.
    if (inactive + collected + activeBalls < _ballsToWinAmount) {
        if (manager) manager->OnBorderFailConditionReached(failure);
        return;
    }
    if (!AreBallsSettled()) {
        // Movement restarts the wait from zero, so the 3 s must be unbroken: 2.9 s of rest
        // followed by one unsettled update counts for nothing.
        _ballsSettledDuration = 0;
        return;
    }
    _ballsSettledDuration += dt;
    if (_ballsSettledDuration >= MaxBallsSettledDuration && manager) manager->OnBorderFailConditionReached(failure);
}

}  // namespace game
