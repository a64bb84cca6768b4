/*
 * Sends a ball off towards a black hole with its physics simplified, while a routine on the ball
 * shrinks it step by step and finally removes it.
 */
#include "game/balls/SmallBallBlackHoleHandler.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"

namespace game {

namespace {
eng::Routine Shrink(SmallBall* ball) {
    const eng::Vec3 start = ball->GetTransform().LocalScale();
    for (int i = 0; i < SmallBallBlackHoleHandler::ShrinkSteps; ++i) {
        // The fraction runs from 0 to 0.98, so the last scale set is 2 percent of the start, and
        // removal follows one fixed step later.
        const float f = static_cast<float>(i) / SmallBallBlackHoleHandler::ShrinkSteps;
        ball->GetTransform().SetLocalScale(eng::Lerp(start, eng::Vec3{}, f));
        co_await eng::wait::NextFixedStep();
    }
    if (BallsManager* manager = BallsManager::Find(ball->Context(), ball->GetScene()))

        manager->DestroyBall(*ball);
    else
        ball->GetScene().Destroy(ball->GetEntity());
}
}  // namespace

void SmallBallBlackHoleHandler::SetBlackHoleTrigger(SmallBall& ball, eng::Vec3 holePosition, float suctionSpeed) {
    ball.StartRoutine(Shrink(&ball));
    // With the collider off and no drag or gravity, the velocity set once here is not slowed on
    // the way.
    if (auto* c = ball.Collider()) c->SetEnabled(false);
    if (auto* body = ball.GetBody()) {
        const eng::Vec3 dir = (holePosition - ball.GetTransform().Position()).Normalized();
        body->SetVelocity(eng::Vec2{dir.x, dir.y} * suctionSpeed);
        body->SetLinearDrag(0);
        body->SetGravityScale(0);
    }
}

}  // namespace game
