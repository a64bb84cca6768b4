/*
 * Dresses a ball in one of two colour materials and fades it in on waking. Material choice goes
 * through ObtainMaterial, and Apply and BallActivation push the result to the renderer with
 * SetPropertiesForRenderer. BallActivation runs over several frames: it fires the effect, blends
 * from the inactive material, then ends in Apply.
 */
#include "game/balls/SmallBallStyleColored.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/geometry/Rng.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/BallTrailComponent.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BallsMaterialManager.h"
#include "game/balls/ShaderUtils.h"
#include "game/balls/SmallBall.h"

namespace game {

const eng::gfx::Material* SmallBallStyleColored::ObtainMaterial() const {
    if (colorMaterialAlternative && LooksRng().Value() > 0.5f) return colorMaterialAlternative.get();
    return colorMaterial.get();
}

void SmallBallStyleColored::Apply(SmallBall& ball, BallTrailComponent* trail) const {
    ResetStyle(ball);
    // A true result ends the styling here, so the colour and the trail below are left alone.
    if (ApplyInactive(ball, trail)) return;
    const eng::gfx::Material* chosen = ObtainMaterial();
    if (!chosen) return;
    if (eng::gfx::MeshRenderer* renderer = ball.GetMeshRenderer()) {
        // The shared base goes on before the colour's properties. Without a manager or a base
        // material the renderer keeps the material it has and still receives the properties.
        if (BallsMaterialManager* manager = BallsMaterialManager::Inst())
            if (manager->GetSmallBallBaseMaterial()) renderer->SetSharedMaterial(manager->GetSmallBallBaseMaterial());
        BallsMaterialManager::SetPropertiesForRenderer(*renderer, *chosen, BallInstancingVariant::Specular);
    }
    if (trail) trail->SetColor(chosen->GetColor("_LightColor"));
}

eng::Color SmallBallStyleColored::ObtainColorForEffects() const {
    const eng::gfx::Material* m = ObtainMaterial();
    return m ? m->GetColor("_LightColor") : eng::Color::White();
}

eng::Routine SmallBallStyleColored::BallActivation(SmallBall& ball, BallTrailComponent* trail, eng::Vec3 otherBallPos,
                                                   float duration) const {
    const eng::gfx::Material* target = ObtainMaterial();
    const eng::Vec3 position = ball.GetTransform().Position();
    const eng::Vec2 direction = (otherBallPos - position).XY();
    if (BallsManager* manager = ball.GetBallsManager())
        manager->CreateBallActivationEffect(position, direction, target ? target->GetColor(ShaderUtils::ShaderPropColor()) : eng::Color::White());
    const auto inactive = ObtainInactiveMaterial();
    // With no target, no inactive material or a duration of zero or less, the fade is skipped and
    // Apply sets the look at once; the check also keeps t / duration from dividing by zero.
    if (target && inactive && duration > 0) {
        eng::gfx::Material blend;
        for (float t = duration; t > 0; t -= eng::Time::Delta()) {
            // Progress is rounded to twentieths: with duration 1 and t at 0.47, 0.53 * 20 = 10.6
            // rounds to 11, so k is 0.55.
            const float k = std::round((1.f - t / duration) * BlendSteps) / BlendSteps;
            eng::gfx::Material::Lerp(blend, *inactive, *target, k);
            // Fetched again on each pass, since frames go by between passes.
            if (eng::gfx::MeshRenderer* renderer = ball.GetMeshRenderer())
                BallsMaterialManager::SetPropertiesForRenderer(*renderer, blend, BallInstancingVariant::Specular);
            co_await eng::wait::NextFrame();
        }
    }
    Apply(ball, trail);
}

}  // namespace game
