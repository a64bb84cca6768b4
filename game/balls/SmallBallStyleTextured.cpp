/*
 * Gives the ball a material and mesh of its own and colours its trail to match. Apply does the
 * styling after the reset and the inactive check; BallActivation fires the effect and then calls
 * Apply in the same step, ignoring the duration.
 */
#include "game/balls/SmallBallStyleTextured.h"

#include "engine/render/MeshRenderer.h"
#include "game/balls/BallTrailComponent.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BallsMaterialManager.h"
#include "game/balls/SmallBall.h"

namespace game {

void SmallBallStyleTextured::Apply(SmallBall& ball, BallTrailComponent* trail) const {
    ResetStyle(ball);
    if (ApplyInactive(ball, trail)) return;
    if (eng::gfx::MeshRenderer* renderer = ball.GetMeshRenderer()) {
        // With no mesh set, the ball keeps the one it has after ResetStyle.
        if (mesh) renderer->SetSharedMesh(mesh);
        if (textureMaterial) {
            renderer->SetSharedMaterial(textureMaterial);
            // The same material is both assigned and used as the source of the renderer's
            // properties, under this style's own variant.
            BallsMaterialManager::SetPropertiesForRenderer(*renderer, *textureMaterial, instancingVariant);
        }
    }
    if (trail) trail->SetColor(mainColor);
}

eng::Routine SmallBallStyleTextured::BallActivation(SmallBall& ball, BallTrailComponent* trail, eng::Vec3 otherBallPos,
                                                    float) const {
    const eng::Vec3 position = ball.GetTransform().Position();
    if (BallsManager* manager = ball.GetBallsManager())
        manager->CreateBallActivationEffect(position, (otherBallPos - position).XY(), mainColor);
    Apply(ball, trail);
    co_return;
}

}  // namespace game
