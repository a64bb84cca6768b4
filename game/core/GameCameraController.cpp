/*
 * Moves the camera vertically between the stages of a level. Init must come first, since it stores
 * the session and level from which the stage heights are computed. Each new move stops the running
 * one, so a single routine at most drives the height.
 */
#include "game/core/GameCameraController.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/core/ChunkedLevel.h"
#include "game/core/GameManager.h"
#include "game/core/SessionData.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::GameCameraController, "GameCameraController");

namespace {
// Slow at both ends: 0.25 gives about 0.15, 0.5 gives 0.5 and 1 gives exactly the end.
float InOutSine(float t) { return -(std::cos(eng::Pi * t) - 1.f) / 2.f; }
}  // namespace

void GameCameraController::Init(SessionData& sessionData) {
    _sessionData = &sessionData;
    _level = sessionData.GetCurrentLevel();
    float y = ChunkedLevel::FirstPartCameraY;
    if (!_level || !_level->HasLassoChunk()) y += YBannerOffset;
    eng::Vec3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x, y, p.z});
}

float GameCameraController::EvalNextBorderStageY() const {
    const bool lasso = _level && _level->HasLassoChunk();
    const float a = lasso ? ChunkedLevel::OffsetBetweenLassoAndBorderChunksY : 0.f;
    // With a lasso chunk, index 0 adds only the lasso offset and index 1 adds one border offset to
    // it. Without one, index 0 already adds a full border offset.
    const float b = lasso ? 0.f : 1.f;
    const float i = static_cast<float>(_sessionData->GetCurrentChunkIndex());
    return a + (i + b) * ChunkedLevel::OffsetBetweenBorderChunksY + ChunkedLevel::FirstPartCameraY + YBannerOffset;
}

void GameCameraController::StopMove() {
    if (_move) StopRoutine(_move);
    _move = {};
}

void GameCameraController::TranslateToNextBorderStage(float delay) {
    StopMove();
    // The target height is fixed now, so a chunk index that changes during the delay doesn't alter
    // it.
    _move = StartRoutine(MoveY(delay, EvalNextBorderStageY(), StageMoveDuration, true));
}

void GameCameraController::TranslateToNextBorderStageImmediately() {
    StopMove();
    eng::Vec3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({p.x, EvalNextBorderStageY(), p.z});
}

void GameCameraController::TranslateToChunkFinish() {
    StopMove();
    // Relative to where the camera stands now, even if a move was just cut short.
    const float target = GetTransform().LocalPosition().y + ChunkedLevel::ChunkFinishCameraOffsetY;
    _move = StartRoutine(MoveY(FinishMoveDelay, target, FinishMoveDuration, false));
}

eng::Routine GameCameraController::MoveY(float delay, float targetY, float duration, bool reportArrival) {
    if (delay > 0) co_await eng::wait::Seconds(delay);
    // Read after the delay, so the move starts from the height at that moment.
    const float startY = GetTransform().LocalPosition().y;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await eng::wait::NextFrame();
        elapsed += eng::Time::Delta();
        // Capped at 1 so that the last frame lands on the target however long it was.
        const float t = InOutSine(std::min(1.f, elapsed / duration));
        eng::Vec3 p = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition({p.x, startY + (targetY - startY) * t, p.z});
    }
    // Cleared before the report, so IsMoving() is already false for the manager and a move it
    // starts in response keeps its handle.
    _move = {};
    if (reportArrival)
        if (GameManager* manager = GameManager::Instance()) manager->TranslationToNextBorderStageFinished();
}

}  // namespace game
