#pragma once
#include "engine/core/Component.h"

namespace game {

class ChunkedLevel;
class SessionData;

// Places the camera over the first chunk and moves it down stage by stage. The moves run as routines on
// game time with in-out-sine easing.
class GameCameraController : public eng::Component {
public:
    static constexpr float YBannerOffset = -5.0f;
    static constexpr float StageMoveDuration = 2.0f;
    static constexpr float FinishMoveDelay = 0.8f;
    static constexpr float FinishMoveDuration = 3.0f;

    template <class B>
    static void Describe(B&) {}

    void Init(SessionData& sessionData);
    // Tweened move; reports the arrival to the game manager.
    void TranslateToNextBorderStage(float delay);
    void TranslateToNextBorderStageImmediately();
    void TranslateToChunkFinish();
    // Height of the next border stage when leaving the current chunk.
    float EvalNextBorderStageY() const;
    void KillMoves() { StopMove(); }
    bool IsMoving() const { return static_cast<bool>(_move); }

private:
    void StopMove();
    eng::Routine MoveY(float delay, float targetY, float duration, bool reportArrival);

    SessionData* _sessionData = nullptr;
    ChunkedLevel* _level = nullptr;
    eng::RoutineHandle _move;
};

}  // namespace game
