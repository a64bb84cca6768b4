/*
 * Turns the first touch by a small ball into a single swell and burst. The contact handler latches
 * the activation, picks the colour and starts a routine. That routine tweens scale, collider
 * radius and colour together, waits for the tween to finish, then spawns the splashes, raises the
 * explosion event, asks the balls manager for small balls and finally destroys this object.
 */
#include "game/balls/BigInactiveBall.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Collision.h"
#include "engine/tween/ValueTweens.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BigBall.h"
#include "game/balls/ObjectsSizeSettings.h"
#include "game/balls/SmallBall.h"
#include "game/balls/SmallBallStyle.h"
#include "game/session/PlayContext.h"
#include "game/services/SoundsManager.h"

namespace game {

void BigInactiveBall::Start() {
    auto& t = GetTransform();
    const eng::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, 0.5f});
}

void BigInactiveBall::OnContactEnter(const eng::phys::Collision& collision) {
    if (_activated) return;
    eng::Entity& other = collision.GetOtherEntity();
    if (!BallLayersUtil::HasBallLayer(other)) return;
    auto* ball = other.GetComponent<SmallBall>();
    if (!ball) return;
    // Latched before the routine starts, so further contacts during the swelling return early.
    // Touches by other objects leave it unset and the ball stays dormant.
    _activated = true;
    const eng::Color target = ball->GetStyle() ? ball->GetStyle()->ObtainColorForEffects() : eng::Color::White();
    StartRoutine(Burst(target));
}

eng::Routine BigInactiveBall::Burst(eng::Color targetColor) {
    auto& t = GetTransform();
    const float origScale = t.LocalScale().x;
    const float endScale = 2 * origScale;
    const eng::Color startColor =
        meshRenderer && meshRenderer->SharedMaterial() ? meshRenderer->SharedMaterial()->GetColor("_LightColor")
                                                       : eng::Color::White();
    SoundsManager* sounds = SoundsManager::Find(Context(), GetScene());
    bool done = false;
    eng::tw::Value<float>(origScale, endScale, 0.625f,
                          [&, this](float v) {
                              t.SetLocalScale({v, v, v});
                              // The local radius shrinks as the scale grows: at twice the original
                              // scale it is 0.25, so radius times scale stays at 0.5 * origScale.
                              if (collider) collider->SetRadius(0.5f / (v / origScale));
                              const float p = (v - origScale) / (endScale - origScale);
                              // p runs from 0 to 1, so the sound starts past 1.7 times the
                              // original scale; the flag is needed because this callback runs
                              // repeatedly.
                              if (p > 0.7f && !_burstSoundPlayed) {
                                  _burstSoundPlayed = true;
                                  if (sounds) sounds->BurstBalls(true);
                              }
                              // The factor 1.3 brings the colour to its target at p of about 0.77,
                              // and the clamp holds it there; p = 0.5 gives a blend of 0.65.
                              if (meshRenderer)
                                  meshRenderer->GetMaterial().SetColor(
                                      "_LightColor", eng::Lerp(startColor, targetColor, std::min(1.f, p * 1.3f)));
                          })
        .SetEase(eng::tw::Ease::InCirc)
        .OnComplete([&done] { done = true; })
        .SetLink(*this);
    // The tween callbacks hold references to this routine's locals, so the routine must not run
    // past this point before the tween completes.
    co_await eng::wait::Until([&done] { return done; });

    eng::Scene& scene = GetScene();
    const eng::Vec3 pos = t.Position();
    if (splashTemplate0) scene.Instantiate(*splashTemplate0, pos, eng::Quat::Identity());
    if (splashTemplate1) scene.Instantiate(*splashTemplate1, pos, eng::Quat::Identity());
    // Listeners run while this object still exists and before the small balls are created.
    OnExplosion.Invoke(*this);
    if (BallsManager* manager = BallsManager::Find(Context(), scene)) {

        const auto& sizes = *ObjectsSizeSettings::Current;
        for (SmallBall* ball : manager->CreateBallsOnBigBallExplosion(GetEntity().Parent(), pos, ballsAmount,
                                                                      manager->GetSelectedBallStyles())) {
            ball->SetBallScale(sizes.SmallBallSpawnScale);
            ball->GrowTo(eng::Rng::Global().Range(sizes.SmallBallMinScale, sizes.SmallBallMaxScale), 0.8f);
            // The push grows with the distance from the centre: a ball 0.5 away gets an impulse of
            // 4.5, one exactly at the centre gets none.
            if (auto* body = ball->GetBody())
                body->AddForce((ball->GetTransform().Position() - pos).XY() * BigBall::ExplosionImpulse,
                               eng::phys::ForceMode::Impulse);
        }
    }
    scene.Destroy(GetEntity());
}

}  // namespace game
