#pragma once
#include "engine/core/Object.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace game {

class ChunkedLevel;
class GameManager;

class SessionData;

// Places the camera over the first chunk, glides it down to the next border stage when a stage is done
// and sinks it a little when the balls of a stage are released.
class GameCameraController : public eng::Component {
public:
    static constexpr float YBannerOffset = -5.0f;
    static constexpr float StageMoveDuration = 2.0f;
    static constexpr float FinishMoveDelay = 0.8f;
    static constexpr float FinishMoveDuration = 3.0f;

    template <class B>
    static void Describe(B&) {}

    // Follows the manager's session; reports the arrivals to the manager.
    void Init(GameManager& manager);
    // Tweened move; reports the arrival to the game manager.
    void TranslateToNextBorderStage(float delay);
    void TranslateToNextBorderStageImmediately();
    void TranslateToChunkFinish();
    // Height of the next border stage when leaving the current chunk.
    float EvalNextBorderStageY() const;
    static float EvalNextBorderStageY(int chunkIndex, bool hasLassoChunk);
    void KillMoves();
    bool IsMoving() const { return _stageTranslation.IsActive() || _finishTranslation.IsActive(); }

private:
    void TranslateToNextBorderStage(bool immediate, float delay);

    eng::Ref<GameManager> _manager;
    SessionData* _sessionData = nullptr;
    eng::Ref<ChunkedLevel> _level;
    eng::tw::Sequence _finishTranslation;
    eng::tw::Sequence _stageTranslation;
};

}  // namespace game
