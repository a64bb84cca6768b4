#pragma once
#include "engine/core/Object.h"
#include "game/level/ChunkType.h"

namespace eng {
class Component;
}

namespace game {

class BorderChunk;
class Chunk;
class ChunkConnector;
class FinishTrigger;
class LassoChunk;

// One chunk of an assembled level with the connectors around it and, on the last chunk, the finish.
class ChunkInfo {
public:
    ChunkInfo() = default;

    static ChunkInfo Lasso(LassoChunk& chunk);
    static ChunkInfo Lasso(LassoChunk& chunk, FinishTrigger* finishTrigger);
    static ChunkInfo Border(BorderChunk& chunk, ChunkConnector* connectorIn, FinishTrigger* finishTrigger);
    static ChunkInfo Border(BorderChunk& chunk, ChunkConnector* connectorIn, ChunkConnector* connectorOut);

    // None once the chunk object is gone.
    Chunk* GetChunk() const;
    ChunkType GetChunkType() const { return _type; }
    bool IsLasso() const { return _type == ChunkType::Lasso; }
    bool IsBorder() const { return _type == ChunkType::Border; }
    LassoChunk* GetLassoChunk() const;
    BorderChunk* GetBorderChunk() const;
    ChunkConnector* GetConnectorIn() const { return _connectorIn.Get(); }
    ChunkConnector* GetConnectorOut() const { return _connectorOut.Get(); }
    FinishTrigger* GetFinishTrigger() const { return _finishTrigger.Get(); }

    // Removes the latch of the incoming connector, when there is one.
    void RemoveBallLatch() const;

private:
    ChunkType _type = ChunkType::Lasso;
    eng::Ref<eng::Component> _chunk;
    eng::Ref<ChunkConnector> _connectorIn;
    eng::Ref<ChunkConnector> _connectorOut;
    eng::Ref<FinishTrigger> _finishTrigger;
};

}  // namespace game
