/*
 * Keeps the big balls registered with a lasso chunk and looks up its start point once, at
 * creation.
 */
#include "game/level/LassoChunk.h"

#include "engine/core/Entity.h"
#include "game/balls/BigBall.h"
#include "game/lasso/LassoStartPoint.h"

namespace game {

void LassoChunk::RegisterBigBall(BigBall& ball) { _bigBalls.emplace_back(ball); }

void LassoChunk::OnCreate() { _startPoint.Reset(GetEntity().GetComponentInChildren<LassoStartPoint>(true)); }

}  // namespace game
