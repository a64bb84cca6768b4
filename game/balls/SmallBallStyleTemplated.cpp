/*
 * Replaces the ball's own picture with an instance of a template object. Apply hides the renderer,
 * then hangs the instance under the ball; BallActivation plays the effect and calls Apply at once,
 * with no blend.
 */
#include "game/balls/SmallBallStyleTemplated.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/BallTrailComponent.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"

namespace game {

void SmallBallStyleTemplated::Apply(SmallBall& ball, BallTrailComponent* trail) const {
    ResetStyle(ball);
    if (ApplyInactive(ball, trail)) return;
    if (eng::gfx::MeshRenderer* renderer = ball.GetMeshRenderer()) renderer->SetEnabled(false);
    if (trail) trail->SetColor(mainColor);
    if (!template_) return;
    eng::Entity& look = ball.GetScene().Instantiate(*template_, ball.GetTransform().Position(), eng::Quat{}, &ball.GetEntity());
    // Registers the instance with the ball as its current override.
    ball.SetTemplateOverride(look);
    // Instantiate was given an identity rotation; zeroing the local one lines the look up with the
    // ball, whatever angle the ball has.
    look.GetTransform().SetLocalRotation(eng::Quat{});
}

eng::Routine SmallBallStyleTemplated::BallActivation(SmallBall& ball, BallTrailComponent* trail, eng::Vec3 otherBallPos,
                                                     float) const {
    const eng::Vec3 position = ball.GetTransform().Position();
    if (BallsManager* manager = ball.GetBallsManager())
        manager->CreateBallActivationEffect(position, (otherBallPos - position).XY(), mainColor);
    Apply(ball, trail);
    // Nothing is awaited; co_return is what makes this body a coroutine, as the return type needs.
    co_return;
}

}  // namespace game
