#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/level/BorderChunkInput.h"
#include "game/level/BorderChunkOutput.h"
#include "game/level/Chunk.h"

namespace game {

class BallsManager;
class BigInactiveBall;
class FinishTrigger;
class SmallBall;

// A chunk in which the player draws lines; balls enter at `input` and leave at `output`.
class BorderChunk : public eng::Component, public Chunk {
public:
    BorderChunkInput input = BorderChunkInput::Center;
    BorderChunkOutput output = BorderChunkOutput::Center;
    eng::Ref<FinishTrigger> finishTrigger;
    int linesCount = 1;
    bool useBallsTargetMultiplier = false;
    float ballsTargetMultiplier = 1.0f;

    template <class B>
    static void Describe(B& b) {
        b.Field("input", &BorderChunk::input)
            .Field("output", &BorderChunk::output)
            .Field("finishTrigger", &BorderChunk::finishTrigger)
            .Field("linesCount", &BorderChunk::linesCount)
            .Field("useBallsTargetMultiplier", &BorderChunk::useBallsTargetMultiplier)
            .Field("ballsTargetMultiplier", &BorderChunk::ballsTargetMultiplier);
    }

    ChunkType GetChunkType() const override { return ChunkType::Border; }
    eng::Component& GetBehaviour() override { return *this; }

    // Starts following the registered inactive balls: a ball that enters play or a big ball that
    // bursts leaves the count.
    void Init(BallsManager& ballsManager);
    void AddInactiveBallsOnChunk(std::span<SmallBall* const> balls);
    void AddBigInactiveBallOnChunk(BigInactiveBall& ball);
    // Inactive small balls still waiting plus what the unburst big inactive balls will release.
    int GetInactiveBallsAmountOnChunk() const;
    bool IsBallsTargetMultiplierUsed() const { return useBallsTargetMultiplier; }
    float GetBallsTargetMultiplier() const { return ballsTargetMultiplier; }
    FinishTrigger* GetFinishTrigger() const;
    void SetFinishTrigger(FinishTrigger* trigger);
    int GetLinesAmount() const { return linesCount; }

private:
    void OnBallBecameActive(SmallBall& ball);
    void OnBigInactiveBallExploded(BigInactiveBall& ball);

    std::vector<eng::Ref<SmallBall>> _inactiveBalls;
    std::vector<eng::Ref<BigInactiveBall>> _bigInactiveBalls;
};

}  // namespace game
