/*
 * Moves the camera vertically between the stages of a level and leaves x and z alone. Init must
 * come first, as it stores the session and level from which the target heights are derived. Two
 * tween sequences drive the same height, one to the next stage and one for the sink after release.
 * When the stage move ends, its callback makes the manager advance to the next chunk.
 */
#include "game/flow/GameCameraController.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/level/ChunkedLevel.h"
#include "game/flow/GameManager.h"
#include "game/session/SessionData.h"

namespace game {

void GameCameraController::Init(GameManager& manager) {
    _manager.Reset(&manager);
    SessionData& sessionData = manager.GetSessionData();
    _sessionData = &sessionData;
    _level = sessionData.GetCurrentLevel();
    float y = ChunkedLevel::FirstPartCameraY;
    if (!_level || !_level->HasLassoChunk()) y += YBannerOffset;
    eng::Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x, y, p.z});
}

float GameCameraController::EvalNextBorderStageY(int chunkIndex, bool hasLassoChunk) {
    // Leaving chunk 0 adds just the lasso-to-border offset when that chunk is the lasso, or one
    // border offset when it is a border chunk. Each further chunk adds one more border offset.
    const float a = hasLassoChunk ? ChunkedLevel::OffsetBetweenLassoAndBorderChunksY : 0.f;
    const float b = hasLassoChunk ? 0.f : 1.f;
    return a + (static_cast<float>(chunkIndex) + b) * ChunkedLevel::OffsetBetweenBorderChunksY +
           ChunkedLevel::FirstPartCameraY + YBannerOffset;
}

float GameCameraController::EvalNextBorderStageY() const {
    return EvalNextBorderStageY(_sessionData ? _sessionData->GetCurrentChunkIndex() : 0,
                                _level && _level->HasLassoChunk());
}

void GameCameraController::KillMoves() {
    _finishTranslation.Kill();
    _stageTranslation.Kill();
}

void GameCameraController::TranslateToNextBorderStage(float delay) { TranslateToNextBorderStage(false, delay); }

void GameCameraController::TranslateToNextBorderStageImmediately() { TranslateToNextBorderStage(true, 0.f); }

void GameCameraController::TranslateToNextBorderStage(bool immediate, float delay) {
    // A sink still running would pull the same height against the new move.
    _finishTranslation.Kill();
    const float y = EvalNextBorderStageY();
    eng::Transform& t = GetTransform();
    // This path does not report the arrival; the caller has to run
    // TranslationToNextBorderStageFinished itself, as StartFromBorderPart does.
    if (immediate) {
        eng::Vec3 p = t.LocalPosition();
        t.SetLocalPosition({p.x, y, p.z});
        return;
    }
    _stageTranslation.Kill();
    _stageTranslation = eng::tw::NewSequence();
    _stageTranslation.AppendInterval(delay)
        .Append(eng::tw::LocalMoveY(t, y, StageMoveDuration).SetEase(eng::tw::Ease::InOutSine))
        .AppendCallback([this] {
            if (GameManager* manager = _manager.Get()) manager->TranslationToNextBorderStageFinished();
        });

    _stageTranslation.SetLink(*this);
}

void GameCameraController::TranslateToChunkFinish() {
    eng::Transform& t = GetTransform();
    // Relative to the present height, so a second call sinks the camera further.
    const float target = t.LocalPosition().y + ChunkedLevel::ChunkFinishCameraOffsetY;
    _finishTranslation.Kill();
    _finishTranslation = eng::tw::NewSequence();
    _finishTranslation.AppendInterval(FinishMoveDelay)
        .Append(eng::tw::LocalMoveY(t, target, FinishMoveDuration).SetEase(eng::tw::Ease::InOutSine));
    _finishTranslation.SetLink(*this);
}

}  // namespace game
