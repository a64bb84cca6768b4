#pragma once
#include "engine/core/Object.h"
#include <memory>

#include "engine/core/Event.h"
#include "game/level/BallsSettleWatch.h"
#include "game/session/PlayContext.h"

namespace eng::phys {
class Collider;
}

namespace game {

class BallsManager;
class BorderChunk;
class ChunkConnector;
class ChunkInfo;
class ConnectorBallsCompressor;
class SessionData;
class SmallBall;

// Decides a non-final border stage: the balls reaching its outgoing connector are counted; the stage is
// won at the target, and lost once the target is out of reach or the balls have lain still for 3 s in
// total.
class BorderChunkIntermediateResultController {
public:
    static constexpr float MaxBallsSettledDuration = 3.0f;
    static constexpr float SettledBandBelowConnector = 10.0f;

    // Watches the chunk of the context's session at chunkIndex and reports its outcome to the context.
    BorderChunkIntermediateResultController(PlayContext& context, const ChunkInfo& chunkInfo, int chunkIndex);
    ~BorderChunkIntermediateResultController();
    BorderChunkIntermediateResultController(const BorderChunkIntermediateResultController&) = delete;
    BorderChunkIntermediateResultController& operator=(const BorderChunkIntermediateResultController&) = delete;

    void Update(float dt);
    bool IsActive() const { return _active; }
    float GetBallsSettledDuration() const { return _ballsSettledDuration; }
    ConnectorBallsCompressor* GetCompressor() const { return _connectorBallsCompressor.get(); }

private:
    void CheckActivity();
    void OnBallEntered(SmallBall& ball);
    void OnNonBallEntered(eng::phys::Collider& collider);
    bool AreBallsSettled() const;

    PlayContext::Handle _context;
    SessionData* _sessionData;
    eng::Ref<ChunkConnector> _connector;

    eng::Ref<BorderChunk> _targetChunk;
    eng::Ref<BallsManager> _ballsManager;
    int _chunkIndex;
    int _ballsToWinAmount = 0;
    float _ballsSettledDuration = 0;
    BallsSettleWatch _settleWatch;
    bool _active = false;
    bool _successTriggered = false;
    std::unique_ptr<ConnectorBallsCompressor> _connectorBallsCompressor;
    eng::Subscription _stateSubscription;
    eng::Subscription _ballSubscription;
    eng::Subscription _nonBallSubscription;
};

}  // namespace game
