#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/Chunk.h"

namespace game {

class BigBall;
class LassoStartPoint;

// The lasso chunk: big balls to catch, obstacles, and an optional start point.
class LassoChunk : public eng::Component, public Chunk {
public:
    ChunkType GetChunkType() const override { return ChunkType::Lasso; }
    eng::Component& GetBehaviour() override { return *this; }

    void OnCreate() override;

    // None when the chunk has no start point.
    LassoStartPoint* GetStartPoint() const { return _startPoint.Get(); }
    const std::vector<eng::Ref<BigBall>>& GetBigBalls() const { return _bigBalls; }
    void RegisterBigBall(BigBall& ball);

    template <class B>
    static void Describe(B&) {}

private:
    std::vector<eng::Ref<BigBall>> _bigBalls;
    eng::Ref<LassoStartPoint> _startPoint;
};

}  // namespace game
