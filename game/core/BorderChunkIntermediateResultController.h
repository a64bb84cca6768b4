#pragma once
#include <memory>

#include "engine/core/Event.h"

namespace game {

class BorderChunk;
class ChunkConnector;
class ChunkInfo;
class ConnectorBallsCompressor;
class SessionData;
class SmallBall;

// Decides a non-final border stage: the balls reaching its outgoing connector are counted; the stage is
// won at the target and lost once the target is out of reach. The floating counter, the settled-time
// rule, the dead zone and the bomb rule are added with the stage hand-over.
class BorderChunkIntermediateResultController {
public:
    BorderChunkIntermediateResultController(SessionData& sessionData, const ChunkInfo& chunkInfo, int chunkIndex);
    ~BorderChunkIntermediateResultController();
    void Update(float dt);
    bool IsActive() const { return _active; }

private:
    void CheckActivity();
    void OnBallEntered(SmallBall& ball);

    SessionData* _sessionData;
    ChunkConnector* _connector;
    BorderChunk* _targetChunk;
    int _chunkIndex;
    int _ballsToWinAmount = 0;
    bool _active = false;
    bool _successTriggered = false;
    std::unique_ptr<ConnectorBallsCompressor> _connectorBallsCompressor;
    eng::Subscription _stateSubscription;
    eng::Subscription _ballSubscription;
};

}  // namespace game
